#pragma once

#include "meeting/ZkToolBarDelegate.h"

#include <QHash>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QHBoxLayout;
class QTimer;

// A bar of two button groups described by a delegate. It hides itself 3 s
// after the pointer rests and returns when the pointer moves in the widget
// it watches, unless it is told to stay.
class ZkToolBar : public QWidget
{
    Q_OBJECT

public:
    ZkToolBar(QWidget* parent, ZkToolBarDelegate* delegate);

    void reload();
    void reload(int index, ZkToolBarPosition position);
    void reload(ZkToolBarButton::ZkToolBarButtonType type);
    void setBackGroundColor(const QColor& color);
    void setButtonSpace(int space);
    void setHiddenPolicy(ZkToolBarHidenPolicy policy);
    void reloadAutoHidden();
    void setMeetingSettingShow(bool shown);
    float getXDependingOnArrow(ZkToolBarButton::ZkToolBarButtonType type) const;

public slots:
    void mouseMoveTimeOut();
    void autoHiddenTimerTimeOut();

private:
    void _buildGroup(ZkToolBarPosition position, int count, QVector<ZkToolBarButton*>& buttons);
    void _apply(ZkToolBarButton* button, int index, ZkToolBarPosition position);
    void _setHide(bool hide);
    void _dropTimer(QTimer*& timer);

    ZkToolBarDelegate* m_delegate = nullptr;
    QPointer<QWidget> m_watched;
    QHBoxLayout* m_layout = nullptr;
    QVector<ZkToolBarButton*> m_left;
    QVector<ZkToolBarButton*> m_right;
    QHash<int, QPair<ZkToolBarPosition, int>> m_types;
    QTimer* m_hideTimer = nullptr;
    QTimer* m_pollTimer = nullptr;
    ZkToolBarHidenPolicy m_policy = ZkToolBarAutoHide;
    QPoint m_lastPos;
    bool m_meetingSettingShown = false;
    bool m_hidden = false;
};
