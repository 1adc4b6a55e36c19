#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

enum ZkMenuItemState {
    ZkMenuItemNormal = 0,
    ZkMenuItemHover = 1,
    ZkMenuItemSelected = 2,
};

// The look of a menu row in one state.
struct ZkMenuItemContent
{
    QVariant payload;
    // Empty leaves the title as it was.
    QString text;
    QString textColor;
    // Empty hides the icon.
    QString icon;
};

// One row of a small pop-up menu: an optional icon and a title whose look
// follows the row's state. A press selects the row and reports its payload.
class ZkMenuItem : public QWidget
{
    Q_OBJECT

public:
    // Record i is the look of state i; there is at least one record.
    explicit ZkMenuItem(QVector<ZkMenuItemContent> contents);

    void setSelected(bool selected);
    void setMargin(int top, int right, int bottom, int left);
    void setSpace(int space);
    void setIconSize(int width, int height);

    int currentState() const { return m_currentState; }
    QVariant payload() const { return m_payload; }
    QLabel* iconLabel() const { return m_icon; }
    QPushButton* titleButton() const { return m_title; }
    QSpacerItem* middleSpacer() const { return m_middleSpacer; }

signals:
    void pressed(QVariant payload);

private slots:
    void on_title_pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _showState(int state);
    void _select();

    QHBoxLayout* m_outerLayout = nullptr;
    QHBoxLayout* m_innerLayout = nullptr;
    QLabel* m_icon = nullptr;
    QSpacerItem* m_middleSpacer = nullptr;
    QPushButton* m_title = nullptr;
    QVariant m_payload;
    QMap<int, ZkMenuItemContent> m_contents;
    int m_currentState = ZkMenuItemNormal;
};
