/*
 * Arranges the two inherited labels one above the other and keeps icon and colour in step with the
 * checked state. Both the toggled signal and the icon setters end in checkChanged.
 */
#include "home/HomeLeftMenuButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor kCheckedTextColor(5, 134, 255);

} // namespace

HomeLeftMenuButton::HomeLeftMenuButton(QWidget* parent)
    : HomeMenuLabelButton(parent, 30, Qt::AlignCenter)
{
    auto* layout = new QVBoxLayout(this);
    // The icon gets two parts of the spare height and the text one.
    layout->addWidget(m_imageLabel, 2, Qt::AlignHCenter);
    layout->addWidget(m_textLabel, 1, Qt::AlignHCenter);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);

    setStyleSheet(QStringLiteral("background-color: rgb(57, 57, 70);font: 23 11px;border-radius: none;border: none;"));
    setTextColor(QColor(Qt::white));
    connect(this, &QAbstractButton::toggled, this, &HomeLeftMenuButton::checkChanged);
}

void HomeLeftMenuButton::setNormalIcon(const QString& path)
{
    m_normalIcon = path;
    // Applies the current state again, so a path set later, for instance by a style sheet, shows
    // at once.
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
    // If the path for this state is empty, the earlier picture stays.
    _showIcon(m_currentIcon);
    setTextColor(checked ? kCheckedTextColor : QColor(Qt::white));
}
