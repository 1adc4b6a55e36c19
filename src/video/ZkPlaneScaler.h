#pragma once

#include <cstdint>
#include <vector>

// Bilinear scaling of one 8-bit plane for the tiles' pictures. Each output row
// blends the two source rows around it, then each output pixel the two source
// pixels around it, the samples centred as the OpenGL renderer's texture
// filter centres them. The horizontal step, where a general scaler reads every
// pixel on its own, takes eight output pixels at a time from one 16-byte load
// with tables made once per pair of widths: several times cheaper than
// libyuv's filter at the gallery's uneven ratios. A plane shrunk by more than
// half is first halved with 2x2 averages until it is not, as a mipmap would
// be, so that no source detail is skipped.
class ZkPlaneScaler
{
public:
    // Whether a plane of srcWidth x srcHeight scales to dstWidth x dstHeight
    // here: false where halving stops short of half in one direction only (a
    // picture squeezed out of its shape) or leaves a plane too small.
    static bool handles(int srcWidth, int srcHeight, int dstWidth, int dstHeight);

    void scale(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst, int dstStride,
               int dstWidth, int dstHeight);

private:
    // How many times both sides are halved before the bilinear step.
    static int _halvings(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    void _scaleBilinear(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst,
                        int dstStride, int dstWidth, int dstHeight);
    // The same for a plane made taller: each source row is scaled across
    // once, and the output rows blend the two scaled rows around them.
    void _scaleTaller(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst, int dstStride,
                      int dstWidth, int dstHeight);
    void _prepareColumns(int srcWidth, int dstWidth);
    void _scaleRow(const uint8_t* row, uint8_t* out) const;

    int m_srcWidth = 0;
    int m_dstWidth = 0;
    // Per output pixel: its left source pixel and the right one's weight of 64.
    std::vector<int> m_left;
    std::vector<uint8_t> m_rightWeight;
    // Per group of eight output pixels: where its load starts, the shuffle
    // pairing each output's two source bytes and their weights.
    std::vector<int> m_groupStart;
    std::vector<uint8_t> m_shuffle;
    std::vector<int8_t> m_weights;
    // One source-width row blended from two, with room for a full load past
    // its end.
    std::vector<uint8_t> m_row;
    // Two source rows scaled across, and which rows they are.
    std::vector<uint8_t> m_across[2];
    int m_acrossRow[2] = {-1, -1};
    // The halved planes, taking turns.
    std::vector<uint8_t> m_halved[2];
};
