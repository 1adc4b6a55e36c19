/*
 * Arranges the two inherited labels side by side, with a fixed icon and a text that takes the
 * remaining width, and shows an icon as soon as its path is set.
 */
#include "home/HomeLeftMenuItemButton.h"

#include <QHBoxLayout>
#include <QLabel>

HomeLeftMenuItemButton::HomeLeftMenuItemButton(QWidget* parent)
    : HomeMenuLabelButton(parent, 32, Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_imageLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_textLabel, 1, Qt::AlignVCenter);
    layout->setSpacing(10);
    // The 20 pixels on the left indent the icon from the menu's edge.
    layout->setContentsMargins(20, 0, 0, 0);

    setStyleSheet(QStringLiteral("font: 23 14px;                  border:none;                  font-weight:400;"));
    setTextColor(QColor(QStringLiteral("#CC393946")));
}

void HomeLeftMenuItemButton::setIcon(const QString& path)
{
    m_icon = path;
    _showIcon(m_icon);
}
