#include "sdk/UILine.h"

#include <limits>

namespace {

int _scaled(int value, float factor)
{
    const float product = static_cast<float>(value) * factor;
    // 2^31 is exactly representable; anything at or past it does not fit.
    constexpr float kLimit = 2147483648.0f;
    if (!(product < kLimit))
        return product != product ? 0 : std::numeric_limits<int>::max();
    if (product < -kLimit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

} // namespace

namespace ZkUI {

void UILine::mapping(float sx, float sy)
{
    for (QPoint& point : points)
        point = QPoint(_scaled(point.x(), sx), _scaled(point.y(), sy));
}

} // namespace ZkUI
