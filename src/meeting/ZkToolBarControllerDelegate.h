#pragma once

#include "meeting/ZkToolBarButton.h"

// What the meeting window hears of its bottom toolbar.
class ZkToolBarControllerDelegate
{
public:
    virtual void toolBarClickEvent(ZkToolBarButton::ZkToolBarButtonType type) = 0;
    virtual void toolBarVisible(bool visible) = 0;
};
