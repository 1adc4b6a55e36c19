#pragma once

#include "home/HomeMenuLabelButton.h"

// A side-menu entry with its icon above its text, whose icon and text colour
// follow the checked state: the normal icon in white, the checked icon in blue.
class HomeLeftMenuButton : public HomeMenuLabelButton
{
    Q_OBJECT
    Q_PROPERTY(QString normalIcon READ getNormalIcon WRITE setNormalIcon)
    Q_PROPERTY(QString checkedIcon READ getCheckedIcon WRITE setCheckedIcon)

public:
    explicit HomeLeftMenuButton(QWidget* parent = nullptr);

    QString getNormalIcon() const { return m_normalIcon; }
    void setNormalIcon(const QString& path);
    QString getCheckedIcon() const { return m_checkedIcon; }
    void setCheckedIcon(const QString& path);
    // The icon shown now: null until a state has picked one.
    QString currentIcon() const { return m_currentIcon; }

public slots:
    void checkChanged(bool checked);

private:
    QString m_normalIcon;
    QString m_checkedIcon;
    QString m_currentIcon;
};
