/*
 * Defines two bit-flag sets, one for window behaviour and one for choosing corners, and registers
 * both with Qt's meta-object system.
 */
#pragma once

#include <QFlags>
#include <QObject>

// Flag vocabulary with which windows configure their frameless frame.
namespace ZkFL {
Q_NAMESPACE

enum FramelessAttribute {
    None2 = 0x1,
    Resizable = 0x2,
    Moveable = 0x4,
    DblClkToMax = 0x8,
    ScreenChangedFixedEffect = 0x10,
    Effect = 0x20,
    WMMaximizedFullScreen = 0x40,
    WMCombineStartMoved = 0x80,
    DisplayScreenChanged = 0x100,
    WMFullScreenHasBorder = 0x200,
};
Q_DECLARE_FLAGS(FramelessAttributes, FramelessAttribute)
Q_FLAG_NS(FramelessAttributes)

enum RoundCornerDirect {
    LeftTop = 0x1,
    LeftBottom = 0x2,
    RightTop = 0x4,
    RightBottom = 0x8,
    // A bit of its own, not the union of the four corners: testing LeftTop on All gives false, so
    // code must test All as well.
    All = 0x10,
};
Q_DECLARE_FLAGS(RoundCornerDirects, RoundCornerDirect)
Q_FLAG_NS(RoundCornerDirects)

} // namespace ZkFL

Q_DECLARE_OPERATORS_FOR_FLAGS(ZkFL::FramelessAttributes)
Q_DECLARE_OPERATORS_FOR_FLAGS(ZkFL::RoundCornerDirects)
