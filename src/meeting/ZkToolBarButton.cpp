/*
 * Draws one toolbar button as an image button with two child labels laid over it, a small count
 * beside the icon and a red badge near the right edge. Widths are measured from the text and then
 * fixed, so the button and its labels grow with their content. Setting the title resets the
 * button's width, while showing a corner number may widen it, so the title has to be set before
 * the number.
 */
#include "meeting/ZkToolBarButton.h"


#include <QFontMetrics>
#include <QLabel>

namespace {
QFont toolBarButtonFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(50);
    return font;
}

int toolBarTextWidth(const QString& text, int pixelSize)
{
    return QFontMetrics(toolBarButtonFont(pixelSize)).horizontalAdvance(text);
}
} // namespace

ZkToolBarButton::ZkToolBarButton(QWidget* parent)
    : ImageButton(parent)
{
    QPushButton::setFont(toolBarButtonFont(11));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setIconSize(QSize(30, 23));
    m_corner = new QLabel(this);
    m_corner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_corner->setStyleSheet(QStringLiteral("QLabel{border:0px;color: white;font-size: 8px;}"));
    m_corner->setFixedSize(50, 20);
    m_corner->hide();
    m_badge = new QLabel(this);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral(
        "background-color: rgba(239, 55, 55, 1); color: white; border-radius: 9px; font-weight: 500; font-size: 12px;"));
    m_badge->hide();
}

ZkToolBarButton::~ZkToolBarButton()
{
    // The labels are children of the button too, so the base destructor deletes them and Qt drops
    // these pending deletions with them.
    m_corner->deleteLater();
    m_badge->deleteLater();
}

void ZkToolBarButton::setText(const QString& text)
{
    // A title measured at 34 px still gets 50 px, one of 72 px gets 72. Minimum and maximum are
    // set alike, so a layout cannot stretch or squeeze the button.
    const int width = qMax(50, toolBarTextWidth(text, 11));
    setMinimumWidth(width);
    setMaximumWidth(width);
    setMinimumHeight(41);
    setMaximumHeight(41);
    ImageButton::setText(text);
}

void ZkToolBarButton::setTextColor(const QColor& color, ZkToolBarButtonStatus status)
{
    // StatusDisabled overwrites the normal and the hover colour alike, so both have to be set
    // again when the button is enabled.
    if (status == StatusNormal || status == StatusDisabled)
        ImageButton::setTextColor(color);
    if (status == StatusHover || status == StatusDisabled)
        ImageButton::setTextHoverColor(color);
}

void ZkToolBarButton::setIcon(const QString& path, ZkToolBarButtonStatus status)
{
    if (status == StatusNormal || status == StatusDisabled)
        ImageButton::setIcon(path);
    if (status == StatusHover || status == StatusDisabled)
        ImageButton::setHoverIcon(path);
}

void ZkToolBarButton::showNum(int number, ZkToolBarButtonCornType kind)
{
    if (kind == CornNumber) {
        if (number < 1) {
            m_corner->hide();
            return;
        }
        const QString text = QString::number(number);
        const int w = toolBarTextWidth(text, 8);
        const int right = iconGeometry().right();
        // With the icon's right edge at 40 and a 10 px number, 56 px are needed: the label starts
        // at 42, ends at 52 and leaves 4 px free. The button is never narrowed here.
        const int width = qMax(this->width(), right + w + 6);
        setMinimumWidth(width);
        setMaximumWidth(width);
        m_corner->setFixedSize(w, 10);
        m_corner->move(right + 2, 0);
        m_corner->setText(text);
        m_corner->show();
    } else if (kind == CornBadge) {
        if (number < 1) {
            m_badge->hide();
            return;
        }
        // 99 is still shown as a number, 100 becomes three dots, which bounds the badge's width.
        const QString text = number > 99 ? QStringLiteral("...") : QString::number(number);
        const int w = toolBarTextWidth(text, 12);
        m_badge->setStyleSheet(QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white; "
                                              "border-radius: 9px; font-weight: 500;font-family: "
                                              "\"Microsoft YaHei\"; font-size: 12px;"));
        m_badge->setFixedSize(qMax(w + 4, 18), 18);
        // Right-aligned, so it relies on the final button width. At a height of 41 the top is 23 /
        // 2 - 5 = 6.
        m_badge->move(width() - m_badge->width(), (height() - 18) / 2 - 5);
        m_badge->setText(text);
        m_badge->show();
    } else if (kind == CornNone) {
        m_badge->hide();
    }
}

void ZkToolBarButton::setNumTextColor(const QColor& color, bool isBadge)
{
    if (isBadge)
        return;
    QPalette palette = m_corner->palette();
    palette.setBrush(QPalette::All, QPalette::Window, color);
    palette.setBrush(QPalette::All, QPalette::WindowText, color);
    m_corner->setPalette(palette);
}
