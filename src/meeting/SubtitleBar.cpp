/*
 * Lays a scrolling ticker and a static label over each other in one grid cell and shows one of the
 * two. startSubtitle() recolours, sizes and places the band for each new caption, then shows it.
 * The ticker's finish signal comes back through onTimeout(), which starts it again, so the scroll
 * goes round. Resize and show events restart the ticker as well, unless the static label is in
 * use.
 */
#include "meeting/SubtitleBar.h"

#include "ui/widgets/ZkLabelTicker.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// An unknown size code such as 7 gets the fallback, which startSubtitle() takes from the default
// font.
int captionPointSize(int size, int fallback)
{
    switch (size) {
    case 0:
        return 18;
    case 1:
        return 22;
    case 2:
        return 26;
    default:
        return fallback;
    }
}
} // namespace

SubtitleBar::SubtitleBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("trueWidget"));
    m_panel->setFixedHeight(kHeight);
    outer->addWidget(m_panel, 0, 0);

    auto* inner = new QGridLayout(m_panel);
    inner->setContentsMargins(0, 0, 0, 0);
    m_ticker = new ZkLabelTicker(m_panel);
    m_ticker->setFixedHeight(kHeight);
    m_ticker->hide();
    m_label = new QLabel(m_panel);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFixedHeight(kHeight);
    // Fault mended: the caption is text typed at the service; shown as rich text it could
    // pull local images and files into the label, so it is shown as plain text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->hide();
    inner->addWidget(m_ticker, 0, 0);
    inner->addWidget(m_label, 0, 0);
    connect(m_ticker, &ZkLabelTicker::finish, this, &SubtitleBar::onTimeout);
}

SubtitleBar::~SubtitleBar() = default;

void SubtitleBar::startSubtitle(int position, bool scroll, int size, int width, int areaHeight,
                                const QColor& textColour, const QColor& backgroundColour, const QString& text,
                                QPoint areaTopLeft)
{
    m_ticker->stop();
    QPalette background = m_panel->palette();
    background.setColor(QPalette::All, QPalette::Window, backgroundColour);
    m_panel->setPalette(background);
    // A plain QWidget does not paint its palette's Window colour unless auto-fill is on.
    m_panel->setAutoFillBackground(true);

    QPalette foreground = m_ticker->palette();
    foreground.setColor(QPalette::All, QPalette::WindowText, textColour);
    m_ticker->setPalette(foreground);
    m_label->setPalette(foreground);

    resize(width, kHeight);
    QFont font;
    font.setPointSize(captionPointSize(size, font.pointSize()));
    m_ticker->setFont(font);
    m_label->setFont(font);

    // Moves the whole band, not the child passed in, which only supplies the height of 50. With an
    // area top of 100 and a height of 600, position 1 gives 100 + 300 - 25 = 375 and position 2
    // gives 100 + 600 - 50 = 650.
    auto place = [&](QWidget* shown) {
        const int h = shown->height();
        int y = pos().y();
        if (position == 0)
            y = areaTopLeft.y();
        else if (position == 1)
            y = areaTopLeft.y() + areaHeight / 2 - h / 2;
        else if (position == 2)
            y = areaTopLeft.y() + areaHeight - h;
        move(areaTopLeft.x(), y);
    };
    if (scroll) {
        m_ticker->show();
        m_label->hide();
        m_ticker->start();
        m_ticker->setTickerText(text);
        place(m_ticker);
    } else {
        m_ticker->hide();
        m_label->show();
        place(m_label);
        m_label->setText(text);
    }
    show();
}

void SubtitleBar::onTimeout()
{
    m_ticker->start();
}

void SubtitleBar::_restartScroll()
{
    // isHidden() tells of the explicit hide() in static mode, not of whether the bar is on screen,
    // so a scrolling caption also restarts from showEvent().
    if (m_ticker->isHidden())
        return;
    m_ticker->stop();
    m_ticker->start();
}

void SubtitleBar::resizeEvent(QResizeEvent* event)
{
    _restartScroll();
    QWidget::resizeEvent(event);
}

void SubtitleBar::showEvent(QShowEvent* event)
{
    _restartScroll();
    QWidget::showEvent(event);
}

void SubtitleBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}
