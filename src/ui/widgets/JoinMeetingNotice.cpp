/*
 * Builds a small always-on-top notice, a white rounded frame holding an icon and one line of text,
 * and takes it down again by timer. Both setNoticeTitle overloads only choose an icon and a colour
 * and pass them to setNotice, which fills the two labels. Showing the widget starts the countdown,
 * so set the text first and then call show.
 */
#include "ui/widgets/JoinMeetingNotice.h"

#include "ui/widgets/ZkWidgetsResources.h"

#include "ui/framework/ZkHDPIScaling.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

const char kWarningIcon[] = ":/res/home/info_warning.png";
const char kSuccessIcon[] = ":/res/dialog/dialog-succes.png";
const char kDisabledFunctionIcon[] = ":/res/meeting/diableFunction.png";

} // namespace

JoinMeetingNotice::JoinMeetingNotice(QWidget* parent) : QWidget(parent)
{
    ZkWidgetsResources::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("JoinMeetingNotice"));
    resize(281, 57);

    auto* grid = new QGridLayout(this);
    // Ties the notice to its layout's size hint, so a longer title widens the window instead of
    // being cut off.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frameMain"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setMinimumHeight(30);
    grid->addWidget(m_frame, 0, 0);

    auto* row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(7);
    row->setContentsMargins(20, 0, 20, 0);
    m_icon = new QLabel(m_frame);
    m_icon->setObjectName(QStringLiteral("label"));
    m_icon->setFixedSize(16, 16);
    m_icon->setScaledContents(true);
    row->addWidget(m_icon);
    m_title = new QLabel(m_frame);
    m_title->setObjectName(QStringLiteral("lb_title"));
    // Markup in a caller's text is shown literally.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(tr("链接已复制到剪切板中"));
    row->addWidget(m_title);

    setAttribute(Qt::WA_TranslucentBackground);
    // None of these flags is a window type, so the notice is a window of its own only without a
    // parent; with one it stays a child inside it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    // The object-name selector keeps this style off the two labels inside the frame.
    m_frame->setStyleSheet(QStringLiteral("#frameMain{background-color:#FFFFFF;border: none;border-radius: 3px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 24));
    shadow->setBlurRadius(15);
    m_frame->setGraphicsEffect(shadow);
}

void JoinMeetingNotice::setNoticeTitle(const QString& text, bool warning)
{
    setNotice(text, warning ? NoticeIconWarning : NoticeIconSuccess, warning ? NoticeTextRed : NoticeTextGrey);
}

// Not the same as passing false for warning: this overload shows the disabled-function icon, that
// one the success icon.
void JoinMeetingNotice::setNoticeTitle(const QString& text)
{
    setNotice(text, NoticeIconDisabledFunction, NoticeTextGrey);
}

void JoinMeetingNotice::setNotice(const QString& text, NoticeIconStyle icon, NoticeTextColor color)
{
    m_title->setText(text);
    switch (icon) {
    case NoticeIconWarning:
        _setIcon(QLatin1String(kWarningIcon));
        break;
    case NoticeIconSuccess:
        _setIcon(QLatin1String(kSuccessIcon));
        break;
    case NoticeIconDisabledFunction:
        _setIcon(QLatin1String(kDisabledFunctionIcon));
        break;
    // A value outside the enum leaves the notice without an icon; the colour switch below likewise
    // falls back to the inherited text colour.
    default:
        _setIcon(QString());
        break;
    }
    switch (color) {
    case NoticeTextGrey:
        m_title->setStyleSheet(QStringLiteral("color:#4a4a4a;"));
        break;
    case NoticeTextRed:
        m_title->setStyleSheet(QStringLiteral("color:red;"));
        break;
    default:
        m_title->setStyleSheet(QString());
        break;
    }
}

// A single-shot timer turns inactive when it fires, so one still awaiting deletion does not count.
// Hiding the notice early stops no timer: shown at 0 s and hidden by its owner at 1 s, this stays
// true until 3 s.
bool JoinMeetingNotice::isHideTimerActive() const
{
    for (const QTimer* timer : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            return true;
    }
    return false;
}

void JoinMeetingNotice::_setIcon(const QString& path)
{
    m_iconPath = path;
    if (path.isEmpty()) {
        m_icon->clear();
        return;
    }
    m_icon->setPixmap(QPixmap(path).scaled(m_icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void JoinMeetingNotice::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    // Without a compositor the clear margin round the frame would show black.
    if (!ZkHDPIScaling::isWMCompositionEnable())
        setMask(m_frame->geometry());
    // Each show hides the notice on its own timer; an earlier one is not cancelled.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // The timer is the sender of the signal being handled, hence deleteLater rather than delete.
    connect(timer, &QTimer::timeout, this, [this, timer]() {
        hide();
        timer->deleteLater();
    });
    timer->start(kVisibleMs);
}
