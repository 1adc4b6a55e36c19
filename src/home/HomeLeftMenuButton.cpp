#include "home/HomeLeftMenuButton.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const QColor kCheckedTextColor(5, 134, 255);

} // namespace

HomeLeftMenuButton::HomeLeftMenuButton(QWidget* parent)
    : QPushButton(parent)
{
    m_imageLabel = new QLabel;
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_imageLabel->setScaledContents(true);
    m_imageLabel->setFixedSize(30, 30);

    m_textLabel = new QLabel;
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setScaledContents(false);
    m_textLabel->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_imageLabel, 2, Qt::AlignHCenter);
    layout->addWidget(m_textLabel, 1, Qt::AlignHCenter);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);

    setStyleSheet(QStringLiteral("background-color: rgb(57, 57, 70);font: 23 11px;border-radius: none;border: none;"));
    setTextColor(QColor(Qt::white));
    connect(this, &QAbstractButton::toggled, this, &HomeLeftMenuButton::checkChanged);
}

void HomeLeftMenuButton::setText(const QString& text)
{
    m_textLabel->setText(text);
}

QString HomeLeftMenuButton::labelText() const
{
    return m_textLabel->text();
}

void HomeLeftMenuButton::setNormalIcon(const QString& path)
{
    m_normalIcon = path;
    checkChanged(isChecked());
}

void HomeLeftMenuButton::setCheckedIcon(const QString& path)
{
    m_checkedIcon = path;
    checkChanged(isChecked());
}

void HomeLeftMenuButton::checkChanged(bool checked)
{
    m_currentIcon = checked ? m_checkedIcon : m_normalIcon;
    updateImage();
    setTextColor(checked ? kCheckedTextColor : QColor(Qt::white));
}

void HomeLeftMenuButton::setTextColor(const QColor& color)
{
    QPalette palette = m_textLabel->palette();
    palette.setBrush(QPalette::All, m_textLabel->backgroundRole(), QBrush(color));
    palette.setBrush(QPalette::All, m_textLabel->foregroundRole(), QBrush(color));
    m_textLabel->setPalette(palette);
}

void HomeLeftMenuButton::setTextColor(QString& color)
{
    color.remove(QLatin1Char('#'));
    bool ok = false;
    const uint rgb = color.toUInt(&ok, 16);
    if (!ok)
        return;
    setTextColor(QColor(QRgb(rgb & 0xFFFFFFu)));
}

void HomeLeftMenuButton::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    updateImage();
}

void HomeLeftMenuButton::updateImage()
{
    if (m_currentIcon.isEmpty())
        return;
    m_imageLabel->setPixmap(QPixmap(m_currentIcon));
}
