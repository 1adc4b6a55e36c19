/*
 * Defines the contract by which a toolbar asks for its content and reports what happens to it. A
 * group's size comes from numerOfBarBottom, an index in it is turned into a type, and the
 * remaining queries receive that type along with index and position. An implementation may
 * therefore decide by place or by type.
 */
#pragma once

#include "meeting/ZkToolBarButton.h"

#include <QColor>
#include <QString>

enum ZkToolBarPosition {
    ZkToolBarPositionLeft = 0,
    ZkToolBarPositionRight = 1,
};

// ZkToolBarAutoHide is the bar's initial policy.
enum ZkToolBarHidenPolicy {
    ZkToolBarAutoHide = 0,
    ZkToolBarAlwaysShow = 1,
};

// Describes the toolbar's buttons and hears its clicks; the bar does not own it.
class ZkToolBarDelegate
{
public:
    using Type = ZkToolBarButton::ZkToolBarButtonType;

    // Each position has its own count, and its indexes start at 0.
    virtual int numerOfBarBottom(ZkToolBarPosition position) = 0;
    // ButtonNone is the answer for an index without a button.
    virtual Type barBottomBarButtonType(int index, ZkToolBarPosition position) = 0;
    virtual QString barBottomTitle(int index, ZkToolBarPosition position, Type type) = 0;
    virtual QColor barBottomTitleColor(int index, ZkToolBarPosition position, Type type) = 0;
    virtual QColor barBottomTitleHoverColor(int index, ZkToolBarPosition position, Type type) = 0;
    virtual QColor barBottomTitleDisabledColor(int index, ZkToolBarPosition position, Type type) = 0;
    virtual QString barBottomIcon(int index, ZkToolBarPosition position, Type type) = 0;
    virtual QString barBottomHoverIcon(int index, ZkToolBarPosition position, Type type) = 0;
    virtual QString barBottomDisabledIcon(int index, ZkToolBarPosition position, Type type) = 0;
    virtual bool barBottomButtonEnabled(int index, ZkToolBarPosition position, Type type) = 0;
    virtual bool barBottomButtonHidden(int index, ZkToolBarPosition position, Type type) = 0;
    virtual void barBottomButtonClicked(int index, ZkToolBarPosition position, Type type) = 0;
    // For the number and badge styles, a value below 1 means nothing is shown.
    virtual int barBottomButtonCornerNumber(int index, ZkToolBarPosition position, Type type) = 0;
    virtual ZkToolBarButton::ZkToolBarButtonCornType barBottomButtonCornerType(int index, ZkToolBarPosition position,
                                                                               Type type) = 0;
    virtual void barBottomVisable(bool visible) = 0;
};
