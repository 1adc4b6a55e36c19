#pragma once

#include "sdk/UILine.h"

namespace KorvSDK {
struct IZkPaintLineParam;
}

// Turns strokes that arrive from the SDK into the drawing surfaces' strokes.
class ZkStrokeConverter
{
public:
    ZkStrokeConverter() = delete;

    static ZkUI::UILine toUILine(const KorvSDK::IZkPaintLineParam& line);
};
