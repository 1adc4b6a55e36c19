#pragma once

#include <cstdint>

// A 5 x 7 pixel font for the labels of the synthetic pictures: digits, Latin
// letters (upper case for both cases) and a little punctuation. Any other
// character draws as "?".
class StandInFont
{
public:
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 7;
    // Glyph cell including the blank column after it.
    static constexpr int kAdvance = kWidth + 1;

    StandInFont() = delete;

    // Row r (0 at the top) of the glyph: bit 4 is the leftmost pixel.
    static const uint8_t* glyph(char32_t character);
};
