#pragma once

#include <QPushButton>

class QLabel;

// An entry of the home window's side menus: an icon and a text drawn by two
// labels, so that the style sheet sets the icon through qproperty-icon.
class HomeLeftMenuItemButton : public QPushButton
{
    Q_OBJECT
    // Replaces QAbstractButton's icon: style sheets hand over a resource path.
    Q_PROPERTY(QString icon READ getIcon WRITE setIcon)

public:
    explicit HomeLeftMenuItemButton(QWidget* parent = nullptr);

    // The visible text; QAbstractButton::text() stays empty.
    void setText(const QString& text);
    QString labelText() const;
    void setIcon(const QString& path);
    QString getIcon() const { return m_icon; }
    void setTextColor(const QColor& color);
    // Takes "#RRGGBB"; the "#" is removed from the caller's text.
    void setTextColor(QString& color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateImage();

    QLabel* m_imageLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QString m_icon;
};
