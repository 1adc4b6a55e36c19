#include "video/ZkPlaneScaler.h"

#include <algorithm>
#include <cstring>
#include <libyuv.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZK_PLANE_SCALER_SSSE3 1
#endif

namespace {
// Weights are sixths of 64: a pair of products of 255 stays inside the 16 bits
// the SIMD multiply-add keeps.
constexpr int kWeightBits = 6;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kGroup = 8;
constexpr int kLoadBytes = 16;

// Where output pixel `index` of `dst` samples `src`, in 1/65536 of a source
// pixel, centred as a texture filter centres it, clamped to the plane.
int64_t sourcePosition(int index, int src, int dst)
{
    const int64_t position = ((int64_t(2 * index + 1) * src * 65536) / dst - 65536) / 2;
    return std::clamp<int64_t>(position, 0, int64_t(src - 1) * 65536);
}

#ifdef ZK_PLANE_SCALER_SSSE3
bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

__attribute__((target("ssse3"))) void scaleGroups(const uint8_t* row, uint8_t* out, int groups, const int* starts,
                                                  const uint8_t* shuffles, const int8_t* weights)
{
    const __m128i round = _mm_set1_epi16(kWeightOne / 2);
    for (int g = 0; g < groups; ++g) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + starts[g]));
        const __m128i pairs =
            _mm_shuffle_epi8(source, _mm_loadu_si128(reinterpret_cast<const __m128i*>(shuffles + g * kLoadBytes)));
        const __m128i sums =
            _mm_maddubs_epi16(pairs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + g * kLoadBytes)));
        const __m128i pixels = _mm_srli_epi16(_mm_add_epi16(sums, round), kWeightBits);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + g * kGroup), _mm_packus_epi16(pixels, pixels));
    }
}
#endif
} // namespace

int ZkPlaneScaler::_halvings(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    int halvings = 0;
    while (srcWidth > dstWidth * 2 && srcHeight > dstHeight * 2) {
        srcWidth /= 2;
        srcHeight /= 2;
        ++halvings;
    }
    return halvings;
}

bool ZkPlaneScaler::handles(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    if (srcWidth < 2 || srcHeight < 1 || dstWidth < 1 || dstHeight < 1)
        return false;
    const int halvings = _halvings(srcWidth, srcHeight, dstWidth, dstHeight);
    const int width = srcWidth >> halvings;
    const int height = srcHeight >> halvings;
    // At most half down, eight outputs span at most the 16 bytes of a load.
    return width >= 2 && height >= 1 && width <= dstWidth * 2 && height <= dstHeight * 2;
}

void ZkPlaneScaler::_prepareColumns(int srcWidth, int dstWidth)
{
    if (srcWidth == m_srcWidth && dstWidth == m_dstWidth)
        return;
    m_srcWidth = srcWidth;
    m_dstWidth = dstWidth;
    m_left.resize(size_t(dstWidth));
    m_rightWeight.resize(size_t(dstWidth));
    for (int i = 0; i < dstWidth; ++i) {
        const int64_t position = sourcePosition(i, srcWidth, dstWidth);
        int left = int(position >> 16);
        int weight = int(((position & 0xffff) + (1 << (15 - kWeightBits))) >> (16 - kWeightBits));
        // The last column, or a weight rounded up to a whole pixel, takes the
        // pair one further left with all the weight on its right.
        if (left >= srcWidth - 1 || weight == kWeightOne) {
            left = std::min(left + (weight == kWeightOne ? 1 : 0), srcWidth - 1) - 1;
            weight = kWeightOne;
        }
        m_left[size_t(i)] = left;
        m_rightWeight[size_t(i)] = uint8_t(weight);
    }
    const int groups = dstWidth / kGroup;
    m_groupStart.assign(size_t(groups), 0);
    m_shuffle.assign(size_t(groups) * kLoadBytes, 0);
    m_weights.assign(size_t(groups) * kLoadBytes, 0);
    for (int g = 0; g < groups; ++g) {
        const int start = m_left[size_t(g * kGroup)];
        m_groupStart[size_t(g)] = start;
        for (int k = 0; k < kGroup; ++k) {
            const int i = g * kGroup + k;
            const int offset = m_left[size_t(i)] - start;
            m_shuffle[size_t(g * kLoadBytes + 2 * k)] = uint8_t(offset);
            m_shuffle[size_t(g * kLoadBytes + 2 * k + 1)] = uint8_t(offset + 1);
            m_weights[size_t(g * kLoadBytes + 2 * k)] = int8_t(kWeightOne - m_rightWeight[size_t(i)]);
            m_weights[size_t(g * kLoadBytes + 2 * k + 1)] = int8_t(m_rightWeight[size_t(i)]);
        }
    }
    m_row.assign(size_t(srcWidth) + kLoadBytes, 0);
}

void ZkPlaneScaler::_scaleRow(const uint8_t* row, uint8_t* out) const
{
    int done = 0;
#ifdef ZK_PLANE_SCALER_SSSE3
    if (hasSsse3()) {
        const int groups = int(m_groupStart.size());
        scaleGroups(row, out, groups, m_groupStart.data(), m_shuffle.data(), m_weights.data());
        done = groups * kGroup;
    }
#endif
    for (int i = done; i < m_dstWidth; ++i) {
        const int left = m_left[size_t(i)];
        const int right = m_rightWeight[size_t(i)];
        out[i] = uint8_t((row[left] * (kWeightOne - right) + row[left + 1] * right + kWeightOne / 2) >> kWeightBits);
    }
}

void ZkPlaneScaler::scale(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst,
                          int dstStride, int dstWidth, int dstHeight)
{
    // An exact half is the 2x2 average libyuv makes fastest: centred bilinear
    // samples fall between the pixels they would blend.
    if (srcWidth == dstWidth * 2 && srcHeight == dstHeight * 2) {
        libyuv::ScalePlane(src, srcStride, srcWidth, srcHeight, dst, dstStride, dstWidth, dstHeight,
                           libyuv::kFilterBox);
        return;
    }
    const int halvings = _halvings(srcWidth, srcHeight, dstWidth, dstHeight);
    for (int h = 0; h < halvings; ++h) {
        std::vector<uint8_t>& halved = m_halved[h % 2];
        const int width = srcWidth / 2;
        const int height = srcHeight / 2;
        if (halved.size() < size_t(width) * height)
            halved.resize(size_t(width) * height);
        // An odd last column or row is left out, as the chroma of an odd frame is.
        libyuv::ScalePlane(src, srcStride, width * 2, height * 2, halved.data(), width, width, height,
                           libyuv::kFilterBox);
        src = halved.data();
        srcStride = width;
        srcWidth = width;
        srcHeight = height;
    }
    _scaleBilinear(src, srcStride, srcWidth, srcHeight, dst, dstStride, dstWidth, dstHeight);
}

void ZkPlaneScaler::_scaleBilinear(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst,
                                   int dstStride, int dstWidth, int dstHeight)
{
    if (dstHeight > srcHeight) {
        _scaleTaller(src, srcStride, srcWidth, srcHeight, dst, dstStride, dstWidth, dstHeight);
        return;
    }
    _prepareColumns(srcWidth, dstWidth);
    uint8_t* row = m_row.data();
    for (int j = 0; j < dstHeight; ++j) {
        const int64_t position = sourcePosition(j, srcHeight, dstHeight);
        const int top = int(position >> 16);
        const int below = std::min(top + 1, srcHeight - 1);
        // libyuv's fraction is of 256, where 0 copies the top row.
        const int fraction = int((position & 0xffff) >> 8);
        libyuv::InterpolatePlane(src + size_t(top) * srcStride, srcStride, src + size_t(below) * srcStride,
                                 srcStride, row, srcWidth, srcWidth, 1, fraction);
        _scaleRow(row, dst + size_t(j) * dstStride);
    }
}

void ZkPlaneScaler::_scaleTaller(const uint8_t* src, int srcStride, int srcWidth, int srcHeight, uint8_t* dst,
                                 int dstStride, int dstWidth, int dstHeight)
{
    // Blending rows across the picture's width is several times cheaper per
    // pixel than scaling one across, and a plane made taller has fewer
    // source rows than output rows to scale.
    _prepareColumns(srcWidth, dstWidth);
    for (std::vector<uint8_t>& across : m_across)
        if (across.size() < size_t(dstWidth))
            across.resize(size_t(dstWidth));
    m_acrossRow[0] = m_acrossRow[1] = -1;
    // The scaled row `sourceRow`, made in the slot `keep` does not hold.
    const auto scaledRow = [&](int sourceRow, int keep) -> const uint8_t* {
        for (int slot = 0; slot < 2; ++slot)
            if (m_acrossRow[slot] == sourceRow)
                return m_across[slot].data();
        const int slot = m_acrossRow[0] == keep ? 1 : 0;
        // Copied first: a load past the row's last pixel stays inside the
        // scaler's own row, not past the end of the plane.
        std::memcpy(m_row.data(), src + size_t(sourceRow) * srcStride, size_t(srcWidth));
        _scaleRow(m_row.data(), m_across[slot].data());
        m_acrossRow[slot] = sourceRow;
        return m_across[slot].data();
    };
    for (int j = 0; j < dstHeight; ++j) {
        const int64_t position = sourcePosition(j, srcHeight, dstHeight);
        const int top = int(position >> 16);
        const int below = std::min(top + 1, srcHeight - 1);
        const int fraction = int((position & 0xffff) >> 8);
        const uint8_t* upper = scaledRow(top, -1);
        uint8_t* out = dst + size_t(j) * dstStride;
        if (fraction == 0 || below == top) {
            std::memcpy(out, upper, size_t(dstWidth));
            continue;
        }
        const uint8_t* lower = scaledRow(below, top);
        libyuv::InterpolatePlane(upper, dstWidth, lower, dstWidth, out, dstStride, dstWidth, 1, fraction);
    }
}
