#pragma once

#include <QPushButton>

class QLabel;

// A side-menu entry with its icon above its text, whose icon and text colour
// follow the checked state: the normal icon in white, the checked icon in blue.
class HomeLeftMenuButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString normalIcon READ getNormalIcon WRITE setNormalIcon)
    Q_PROPERTY(QString checkedIcon READ getCheckedIcon WRITE setCheckedIcon)

public:
    explicit HomeLeftMenuButton(QWidget* parent = nullptr);

    // The visible text; QAbstractButton::text() stays empty.
    void setText(const QString& text);
    QString labelText() const;
    QString getNormalIcon() const { return m_normalIcon; }
    void setNormalIcon(const QString& path);
    QString getCheckedIcon() const { return m_checkedIcon; }
    void setCheckedIcon(const QString& path);
    // The icon shown now: null until a state has picked one.
    QString currentIcon() const { return m_currentIcon; }
    void setTextColor(const QColor& color);
    // Takes "#RRGGBB"; the "#" is removed from the caller's text.
    void setTextColor(QString& color);

public slots:
    void checkChanged(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateImage();

    QLabel* m_imageLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QString m_normalIcon;
    QString m_checkedIcon;
    QString m_currentIcon;
};
