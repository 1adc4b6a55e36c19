/*
 * Combines an image button and a count badge in one fixed-size widget, and picks its icon and text
 * colour from three flags: m_disabled, m_hovered and m_state. The setters store the text and icon
 * paths and update the inner button at once. enterEvent and leaveEvent later choose again from the
 * stored values, so a look that is set without being stored lasts only until the pointer next
 * enters or leaves. Clicks of the inner button are passed on as this widget's own signal.
 */
#include "share/MenuButton.h"

#include "ui/framework/ImageButton.h"
#include "ui/widgets/FrameLayout.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// %1 takes the text colour: white normally, gray once resetEnableState disables the button.
const char* const kBadgeStyle = "QLabel{border:0px;color: %1; font-size: 8px;}";
}

MenuButton::MenuButton(QString text, QString icon, QString hoverIcon, QString disabledIcon, QWidget* parent,
                       int minWidth, int height, int fontPixelSize)
    : QWidget(parent)
    , m_button(new ImageButton(this))
    , m_badge(new QLabel(this))
    , m_frame(new FrameLayout(0))
    , m_badgeLayout(new QHBoxLayout)
    , m_text(text)
    , m_icon(icon)
    , m_hoverIcon(hoverIcon)
    , m_disabledIcon(disabledIcon)
{
    QFont font;
    font.setWeight(QFont::Normal);
    font.setPixelSize(fontPixelSize);
    // The width is measured with the font the button will use, so a label wider than minWidth
    // widens the widget: with a minimum of 60, a text of 72 gives 72.
    const int textWidth = QFontMetrics(font).size(Qt::TextSingleLine, text).width();
    setFixedWidth(qMax(minWidth, textWidth));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_frame->setContentsMargins(0, 0, 0, 0);
    setLayout(m_frame);
    m_badgeLayout->setContentsMargins(0, 0, 0, 0);
    m_badgeLayout->addWidget(m_badge, 0, Qt::AlignRight | Qt::AlignTop);
    m_badge->setStyleSheet(QString::fromLatin1(kBadgeStyle).arg(QStringLiteral("white")));
    m_frame->addItem(m_badgeLayout);
    m_frame->addWidget(m_button);
    m_frame->setSpacing(5);
    m_badge->hide();

    m_button->setSpacing(4);
    m_button->setIconSize(QSize(30, 23));
    m_button->setTextColor(Qt::white);
    m_button->setText(text);
    m_button->setFont(font);
    _showIcon(icon);
    m_button->resize(size());

    connect(m_button, &ImageButton::clicked, this, &MenuButton::onClicked);
    if (cursor().shape() != Qt::PointingHandCursor)
        setCursor(Qt::PointingHandCursor);
    m_button->setFocusPolicy(Qt::ClickFocus);
}

QString MenuButton::shownIcon() const
{
    return m_button->shownIcon();
}

QColor MenuButton::textColour() const
{
    return m_button->textColor();
}

QColor MenuButton::hoverTextColour() const
{
    return m_button->textHoverColor();
}

// Sets the same picture as normal and hover icon, so this class alone decides when the icon
// changes.
void MenuButton::_showIcon(const QString& path)
{
    // The image button's own hover swap would undo the look chosen here.
    m_button->setHoverIcon(path);
    m_button->setIcon(path);
}

// Sets one colour as both normal and hover text colour: gray when disabled, else m_hoverColour
// while m_state is true and a light red while it is false.
void MenuButton::_applyHoverColours()
{
    QColor colour;
    if (m_disabled) {
        colour = Qt::gray;
    } else {
        QString name = m_state ? m_hoverColour : QStringLiteral("#ff6666");
        // The text must be hex digits after an optional '#': "#ff6666" is read as 0xff6666. Text
        // that does not parse gives 0, which is black. QColor ignores the alpha of a QRgb, so the
        // result is opaque.
        colour = QColor(QRgb(name.remove(QLatin1Char('#')).toUInt(nullptr, 16)));
    }
    m_button->setTextColor(colour);
    m_button->setTextHoverColor(colour);
}

void MenuButton::setNormal(QString text, QString icon, QString hoverIcon)
{
    // Flips the flag instead of setting it, so each call also switches which hover colour applies.
    m_state = !m_state;
    m_text = text;
    m_button->setText(text);
    m_icon = icon;
    m_hoverIcon = hoverIcon;
    // The pointer may already rest on the button, for instance after a click, and no new
    // enterEvent would come to apply the hover look.
    if (m_hovered) {
        _applyHoverColours();
        _showIcon(m_disabled ? m_disabledIcon : m_hoverIcon);
    } else {
        m_button->setTextColor(m_disabled ? QColor(Qt::gray) : m_textColour);
        _showIcon(m_disabled ? m_disabledIcon : m_icon);
    }
}

void MenuButton::setChecked(QString text, QString icon, QString hoverIcon)
{
    m_state = !m_state;
    m_text = text;
    m_button->setText(text);
    m_icon = icon;
    m_hoverIcon = hoverIcon;
    m_button->setTextColor(m_disabled ? QColor(Qt::gray) : QColor(Qt::white));
    // The hover icon is shown even without the pointer; the next leaveEvent puts m_icon and
    // m_textColour back.
    _showIcon(m_disabled ? m_disabledIcon : hoverIcon);
}

// Takes the state from the caller, so repeated calls give the same result, unlike the overload
// that flips it.
void MenuButton::setChecked(QString text, QString icon, QString hoverIcon, bool state)
{
    m_state = state;
    m_text = text;
    m_button->setText(text);
    m_icon = icon;
    m_hoverIcon = hoverIcon;
    m_button->setTextColor(m_disabled ? QColor(Qt::gray) : QColor(Qt::white));
    _showIcon(icon);
}

void MenuButton::resetState(QString text, QString icon, QString hoverIcon, bool disabled)
{
    // Only the flag changes here; enabling or disabling the inner button is left to
    // resetEnableState.
    m_disabled = disabled;
    m_state = true;
    m_text = text;
    m_button->setText(text);
    m_icon = icon;
    m_hoverIcon = hoverIcon;
    _showIcon(icon);
    const int textWidth = QFontMetrics(m_button->font()).size(Qt::TextSingleLine, text).width();
    // The width can grow but never shrinks: at 60 wide, a text of 48 keeps 60 and a text of 75
    // gives 75.
    const int width = qMax(this->width(), textWidth);
    setMinimumWidth(width);
    setMaximumWidth(width);
    // Comes after the new limits, so that size() already includes a larger width.
    m_button->resize(size());
}

void MenuButton::resetEnableState(bool enabled)
{
    m_disabled = !enabled;
    m_button->setTextColor(enabled ? QColor(Qt::white) : QColor(Qt::gray));
    // This acts on the inner button only; the widget itself still gets enter and leave events and
    // then picks the disabled look from the flag.
    m_button->setDisabled(!enabled);
    m_button->setTextHoverColor(enabled ? QColor(Qt::white) : QColor(Qt::gray));
    m_badge->setStyleSheet(QString::fromLatin1(kBadgeStyle).arg(enabled ? QStringLiteral("white") : QStringLiteral("gray")));
    _showIcon(m_disabled ? m_disabledIcon : m_icon);
}

void MenuButton::onWindowStateChange(Qt::WindowState state)
{
    // Every other state, minimised included, gets the "全屏" look. Both branches also clear
    // m_disabled.
    if (state == Qt::WindowFullScreen)
        resetState(tr("取消全屏"), QStringLiteral(":/res/meeting/quit_full_screen_normal.png"),
                   QStringLiteral(":/res/meeting/quit_full_screen_hover.png"), false);
    else
        resetState(tr("全屏"), QStringLiteral(":/res/meeting/full_screen_normal.png"),
                   QStringLiteral(":/res/meeting/full_screen_hover.png"), false);
}

void MenuButton::showLabel(int count)
{
    QString text = QString::number(count);
    // Pads with trailing spaces: 7 gets two, 42 gets one, 250 gets none, and 100 gets two.
    if (count < 10 || count == 100)
        text += QStringLiteral("  ");
    else if (count < 100)
        text += QLatin1Char(' ');
    m_badge->setText(text);
    m_badge->show();
}

void MenuButton::setText(const QString& text)
{
    // Neither m_text nor the width is updated, so a longer text has to fit the present width.
    m_button->setText(text);
}

void MenuButton::setTextHoverColor(const QString& colour)
{
    // Only stored; it shows the next time _applyHoverColours runs with m_state true and the button
    // not disabled.
    m_hoverColour = colour;
}

void MenuButton::onClicked()
{
    emit clicked();
}

void MenuButton::enterEvent(QEvent*)
{
    // Remembered because setNormal has to know which of the two looks to apply.
    m_hovered = true;
    _applyHoverColours();
    _showIcon(m_disabled ? m_disabledIcon : m_hoverIcon);
}

void MenuButton::leaveEvent(QEvent*)
{
    m_hovered = false;
    m_button->setTextColor(m_disabled ? QColor(Qt::gray) : m_textColour);
    _showIcon(m_disabled ? m_disabledIcon : m_icon);
}
