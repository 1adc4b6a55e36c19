#include "home/HomeLeftMenuItemButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

HomeLeftMenuItemButton::HomeLeftMenuItemButton(QWidget* parent)
    : QPushButton(parent)
{
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setScaledContents(false);
    m_textLabel->setTextFormat(Qt::PlainText);

    m_imageLabel = new QLabel;
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_imageLabel->setScaledContents(true);
    m_imageLabel->setFixedSize(32, 32);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_imageLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_textLabel, 1, Qt::AlignVCenter);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 0, 0, 0);

    setStyleSheet(QStringLiteral("font: 23 14px;                  border:none;                  font-weight:400;"));
    setTextColor(QColor(QStringLiteral("#CC393946")));
}

void HomeLeftMenuItemButton::setText(const QString& text)
{
    m_textLabel->setText(text);
}

QString HomeLeftMenuItemButton::labelText() const
{
    return m_textLabel->text();
}

void HomeLeftMenuItemButton::setIcon(const QString& path)
{
    m_icon = path;
    updateImage();
}

void HomeLeftMenuItemButton::setTextColor(const QColor& color)
{
    QPalette palette = m_textLabel->palette();
    palette.setBrush(QPalette::All, m_textLabel->backgroundRole(), QBrush(color));
    palette.setBrush(QPalette::All, m_textLabel->foregroundRole(), QBrush(color));
    m_textLabel->setPalette(palette);
}

void HomeLeftMenuItemButton::setTextColor(QString& color)
{
    color.remove(QLatin1Char('#'));
    bool ok = false;
    const uint rgb = color.toUInt(&ok, 16);
    if (!ok)
        return;
    setTextColor(QColor(QRgb(rgb & 0xFFFFFFu)));
}

void HomeLeftMenuItemButton::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    updateImage();
}

void HomeLeftMenuItemButton::updateImage()
{
    if (m_icon.isEmpty())
        return;
    m_imageLabel->setPixmap(QPixmap(m_icon));
}
