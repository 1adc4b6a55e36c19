/*
 * Makes the two labels of a menu button and controls their text, colour and picture. Derived
 * classes place the labels in a layout and choose a path through _showIcon, which remembers it so
 * that a resize can load it again.
 */
#include "home/HomeMenuLabelButton.h"

#include <QLabel>
#include <QPixmap>

HomeMenuLabelButton::HomeMenuLabelButton(QWidget* parent, int iconSide, Qt::Alignment textAlignment)
    : QPushButton(parent)
{
    // Made without a parent; the layout of the derived class adopts both labels when it adds them.
    m_imageLabel = new QLabel;
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_imageLabel->setScaledContents(true);
    m_imageLabel->setFixedSize(iconSide, iconSide);

    m_textLabel = new QLabel;
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setAlignment(textAlignment);
    m_textLabel->setScaledContents(false);
}

void HomeMenuLabelButton::setText(const QString& text)
{
    m_textLabel->setText(text);
}

QString HomeMenuLabelButton::labelText() const
{
    return m_textLabel->text();
}

void HomeMenuLabelButton::setTextColor(const QColor& color)
{
    QPalette palette = m_textLabel->palette();
    palette.setBrush(QPalette::All, m_textLabel->backgroundRole(), QBrush(color));
    palette.setBrush(QPalette::All, m_textLabel->foregroundRole(), QBrush(color));
    m_textLabel->setPalette(palette);
}

void HomeMenuLabelButton::setTextColor(QString& color)
{
    color.remove(QLatin1Char('#'));
    // "#0586FF" becomes "0586FF" and then the colour (5, 134, 255). Text that is not hexadecimal
    // gives 0, which is black. The mask drops digits above the last six, so "#CC393946" gives
    // 393946.
    const uint rgb = color.toUInt(nullptr, 16);
    setTextColor(QColor(QRgb(rgb & 0xFFFFFFu)));
}

void HomeMenuLabelButton::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    _updateImage();
}

void HomeMenuLabelButton::_showIcon(const QString& path)
{
    m_shownIcon = path;
    _updateImage();
}

void HomeMenuLabelButton::_updateImage()
{
    // Before a path is set there is nothing to load, and an empty one must not clear the picture
    // on show.
    if (m_shownIcon.isEmpty())
        return;
    m_imageLabel->setPixmap(QPixmap(m_shownIcon));
}
