/*
 * Styles a push button and reports its clicks together with the number its owner gave it. A user
 * click and the end of a countdown both emit sigClicked with m_sign, so a listener handles them
 * alike. The timer id doubles as the counting flag: -1 means idle, and _showTitle fills in the
 * seconds only for another value.
 */
#include "ui/widgets/ZkDialogButton.h"

#include <QTimerEvent>

ZkDialogButton::ZkDialogButton(Style style, QWidget* parent) : QPushButton(parent), m_style(style)
{
    setStyleSheet(styleSheetFor(style));
    resize(80, 32);
    setMinimumSize(80, 32);
    // The sign is read at the moment of the click, so setSign may be called after construction;
    // until then the signal carries -1.
    connect(this, &QPushButton::clicked, this, [this] { emit sigClicked(m_sign); });
}

QString ZkDialogButton::styleSheetFor(int style)
{
    switch (style) {
    case White:
        return QStringLiteral(
            "QPushButton{background-color:#FFFFFF;border:1px solid #D8D8D8;border-radius:3px;"
            "font-size:12px;font-family:\"Microsoft YaHei\";color:rgba(57, 57, 70, 204);"
            "padding-left:9px;padding-right:9px;}"
            "QPushButton:hover{background-color:#FBFBFB;}"
            "QPushButton:pressed{background-color:#EFEFEF;}");
    case Blue:
        return QStringLiteral(
            "QPushButton{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #69AEFF, stop:1 #3876FF);"
            "color:#FFFFFF;font-size:12px;font-family:\"Microsoft YaHei\";font-weight:400;border-radius:3px;"
            "padding-left:9px;padding-right:9px;}"
            "QPushButton:hover{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #87BEFF, stop:1 #6393FD);}"
            "QPushButton:pressed{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #69AEFF, stop:1 #3876FF);}");
    case Red:
        return QStringLiteral(
            "QPushButton{background-color:#F94B4B;color:#FFFFFF;border-radius:3px;font-size:12px;"
            "font-family:\"Microsoft YaHei\";font-weight:400;padding-left:9px;padding-right:9px;}");
    default:
        return QString();
    }
}

void ZkDialogButton::setTitle(QString title)
{
    m_title = std::move(title);
    _showTitle();
}

// A running timer is killed first, so a restart never leaves two timers ticking. The id must be
// set before _showTitle, which decides by it whether to fill in the seconds.
void ZkDialogButton::startCountdown(unsigned char seconds)
{
    if (m_timerId != -1)
        killTimer(m_timerId);
    m_remainingSeconds = seconds;
    m_timerId = startTimer(1000, Qt::CoarseTimer);
    _showTitle();
}

void ZkDialogButton::updateCountdownTitle()
{
    // Started with 3, the title shows 3, 2 and 1, and the third tick emits the signal. Started
    // with 0, the first tick skips this block and emits.
    if (m_remainingSeconds > 0) {
        --m_remainingSeconds;
        if (m_remainingSeconds > 0) {
            _showTitle();
            return;
        }
    }
    if (m_timerId != -1)
        killTimer(m_timerId);
    m_timerId = -1;
    emit sigClicked(m_sign);
}

void ZkDialogButton::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId) {
        updateCountdownTitle();
        return;
    }
    QPushButton::timerEvent(event);
}

void ZkDialogButton::_showTitle()
{
    // The template only takes the seconds while they count.
    setText(m_timerId != -1 ? m_title.arg(int(m_remainingSeconds)) : m_title);
}
