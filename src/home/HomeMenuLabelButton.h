#pragma once

#include <QPushButton>

class QLabel;

// A home-menu button drawn by two labels, an icon and a text, so that style
// sheets can hand the icon over as a resource path; the kinds of entry lay the
// two labels out and pick which icon is shown.
class HomeMenuLabelButton : public QPushButton
{
    Q_OBJECT

public:
    // The visible text; QAbstractButton::text() stays empty.
    void setText(const QString& text);
    QString labelText() const;
    void setTextColor(const QColor& color);
    // Takes "#RRGGBB"; the "#" is removed from the caller's text.
    void setTextColor(QString& color);

protected:
    // The icon label is iconSide square; the text label is aligned by textAlignment.
    HomeMenuLabelButton(QWidget* parent, int iconSide, Qt::Alignment textAlignment);

    void resizeEvent(QResizeEvent* event) override;
    // Shows the picture at path; an empty path keeps the picture shown now.
    void _showIcon(const QString& path);

    QLabel* m_imageLabel = nullptr;
    QLabel* m_textLabel = nullptr;

private:
    void _updateImage();

    QString m_shownIcon;
};
