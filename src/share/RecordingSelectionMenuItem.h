/*
 * Declares a clickable menu row whose title, title colour and icon are set separately. The menu
 * looks these up under the three string keys and applies them through the setters.
 */
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

namespace Ui {
class RecordingSelectionMenuItem;
}

// One row of the recording menu: a title and the recording icon; a left
// click reports the row.
class RecordingSelectionMenuItem : public QWidget
{
    Q_OBJECT

public:
    enum TitleColor {
        TitleColorWhite = 0,
        TitleColorGray = 1,
    };

    // These keys name the entries of the look map that RecordingSelectionMenu builds and reads;
    // the row itself does not use them for lookups.
    static const QString RecordingMenuItemTitleKey;
    static const QString RecordingMenuItemTitleColorKey;
    static const QString RecordingMenuItemIconVisibilityKey;

    explicit RecordingSelectionMenuItem(QWidget* parent = nullptr, const QString& title = QString(),
                                        bool iconVisible = false);
    ~RecordingSelectionMenuItem() override;

    void setTitle(const QString& title);
    void setTitleColor(TitleColor color);
    void setIconVisible(bool visible);
    QSize getMenuItemSizeHint() const;

    QString title() const;
    bool isIconVisible() const;
    bool isTitleGray() const;

signals:
    // Passes the row itself, so one slot can serve several rows and tell them apart by pointer.
    void sigMenuItemDidClicked(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect _getLabelBoundingRect(QLabel* label) const;

    Ui::RecordingSelectionMenuItem* m_ui = nullptr;
    // True between a left press and its release on this row.
    bool m_pressed = false;
};
