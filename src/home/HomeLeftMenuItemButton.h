#pragma once

#include "home/HomeMenuLabelButton.h"

// An entry of the home window's side menus: an icon and a text drawn by two
// labels, so that the style sheet sets the icon through qproperty-icon.
class HomeLeftMenuItemButton : public HomeMenuLabelButton
{
    Q_OBJECT
    // Replaces QAbstractButton's icon: style sheets hand over a resource path.
    Q_PROPERTY(QString icon READ getIcon WRITE setIcon)

public:
    explicit HomeLeftMenuItemButton(QWidget* parent = nullptr);

    void setIcon(const QString& path);
    QString getIcon() const { return m_icon; }

private:
    QString m_icon;
};
