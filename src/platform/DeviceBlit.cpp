#include "platform/DeviceSurface.h"
#include "platform/PixelStore.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace platform {

namespace {

// Source index under the centre of each destination pixel, walked along one
// axis without a division per step: index + remainder / denominator is the
// exact source position (2i + 1) · srcSize / (2 · dstSize).
class NearestWalk {
  public:
    NearestWalk(int64_t srcSize, int64_t dstSize, int64_t first) : denominator_(2 * dstSize) {
        if (srcSize == dstSize) { // one to one: no division for the common blit
            step_ = 1;
            index_ = first;
            return;
        }
        step_ = 2 * srcSize / denominator_;
        stepRemainder_ = 2 * srcSize % denominator_;
        int64_t position = (2 * first + 1) * srcSize;
        index_ = position / denominator_;
        remainder_ = position % denominator_;
    }
    int64_t Index() const { return index_; }
    void Next() {
        index_ += step_;
        remainder_ += stepRemainder_;
        if (remainder_ >= denominator_) {
            ++index_;
            remainder_ -= denominator_;
        }
    }

  private:
    int64_t denominator_, step_ = 0, stepRemainder_ = 0;
    int64_t index_ = 0, remainder_ = 0;
};

// One row without stretching. Keyed rows write every pixel back (the source
// pixel or the destination's own) so the loop has no branch to vectorise
// around; going backward keeps an overlapping copy within one surface correct.
template <typename Pixel, bool Backward>
[[gnu::always_inline]] inline void KeyedRow(uint8_t* to, const uint8_t* from, int64_t count,
                                            uint32_t key) {
    using Value = typename Pixel::Value;
    constexpr int b = Pixel::kBytes;
    const Value k = Value(key);
    for (int64_t n = 0; n < count; ++n) {
        int64_t i = Backward ? count - 1 - n : n;
        Value s = Pixel::Load(from + i * b);
        Pixel::Store(to + i * b, Value(s & Pixel::kColorBits) == k ? Pixel::Load(to + i * b) : s);
    }
}

// The forward rows of 2- and 4-byte pixels, the bulk of sprite and glyph
// drawing, are also built for AVX2 and chosen when the processor has it:
// twice the pixels per step of the baseline's SSE2.
[[gnu::target_clones("avx2", "default")]] void KeyedRow16(uint8_t* to, const uint8_t* from,
                                                          int64_t count, uint32_t key) {
    KeyedRow<PixelStore16, false>(to, from, count, key);
}
[[gnu::target_clones("avx2", "default")]] void KeyedRow32(uint8_t* to, const uint8_t* from,
                                                          int64_t count, uint32_t key) {
    KeyedRow<PixelStore32, false>(to, from, count, key);
}

template <typename Pixel>
void CopyRowKeyed(uint8_t* to, const uint8_t* from, int64_t count, uint32_t key, bool backward) {
    if (backward)
        KeyedRow<Pixel, true>(to, from, count, key);
    else if constexpr (std::is_same_v<Pixel, PixelStore16>)
        KeyedRow16(to, from, count, key);
    else if constexpr (std::is_same_v<Pixel, PixelStore32>)
        KeyedRow32(to, from, count, key);
    else
        KeyedRow<Pixel, false>(to, from, count, key);
}

template <typename Pixel>
void StretchRow(uint8_t* to, const uint8_t* fromRow, int64_t count, NearestWalk column, bool useKey,
                uint32_t key) {
    using Value = typename Pixel::Value;
    constexpr int b = Pixel::kBytes;
    for (int64_t i = 0; i < count; ++i, column.Next()) {
        Value s = Pixel::Load(fromRow + column.Index() * b);
        if (!useKey || Value(s & Pixel::kColorBits) != Value(key))
            Pixel::Store(to + i * b, s);
    }
}

// The part of a blit that is known once the rectangles have been clipped.
// Walks count from the source rectangle's top-left corner.
struct BlitPlan {
    uint8_t* to; // first visible destination pixel
    ptrdiff_t toPitch;
    const uint8_t* from; // top-left pixel of the source rectangle
    ptrdiff_t fromPitch;
    int64_t columns, rows; // visible destination size
    NearestWalk column, row;
    bool stretchX, stretchY;
    bool useKey;
    uint32_t key;
    bool bottomUp, backward; // copy order for an overlap within one surface
};

template <typename Pixel> void Run(BlitPlan& plan) {
    constexpr int b = Pixel::kBytes;
    const int64_t firstRow = plan.row.Index(), firstColumn = plan.column.Index();
    for (int64_t r = 0; r < plan.rows; ++r) {
        int64_t destRow = plan.bottomUp ? plan.rows - 1 - r : r;
        int64_t sourceRow = firstRow + destRow;
        if (plan.stretchY) {
            sourceRow = plan.row.Index();
            plan.row.Next();
        }
        uint8_t* to = plan.to + destRow * plan.toPitch;
        const uint8_t* fromRow = plan.from + sourceRow * plan.fromPitch;
        if (plan.stretchX)
            StretchRow<Pixel>(to, fromRow, plan.columns, plan.column, plan.useKey, plan.key);
        else if (plan.useKey)
            CopyRowKeyed<Pixel>(to, fromRow + firstColumn * b, plan.columns, plan.key,
                                plan.backward);
        else
            std::memmove(to, fromRow + firstColumn * b, size_t(plan.columns * b));
    }
}

bool Overlaps(const DeviceRect& a, int64_t aRight, int64_t aBottom, const DeviceRect& b,
              int64_t bRight, int64_t bBottom) {
    return a.left < bRight && b.left < aRight && a.top < bBottom && b.top < aBottom;
}

} // namespace

bool DeviceSurface::Blit(const DeviceRect& to, const DeviceSurface& source, const DeviceRect& from,
                         bool useKey) {
    if (locked || source.locked || bytesPerPixel != source.bytesPerPixel)
        return false;
    // 64 bits: rectangles may span the whole 32-bit range.
    int64_t srcWidth = int64_t(from.right) - from.left;
    int64_t srcHeight = int64_t(from.bottom) - from.top;
    int64_t dstWidth = int64_t(to.right) - to.left;
    int64_t dstHeight = int64_t(to.bottom) - to.top;
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return false;
    if (from.left < 0 || from.top < 0 || from.right > source.width || from.bottom > source.height)
        return false;
    bool stretched = srcWidth != dstWidth || srcHeight != dstHeight;
    bool sameSurface = &source == this;
    if (stretched && sameSurface &&
        Overlaps(to, to.right, to.bottom, from, from.right, from.bottom))
        return false;

    // Visible part: the surface, narrowed by the clipper when one is attached.
    int64_t left = std::max<int64_t>(to.left, 0), top = std::max<int64_t>(to.top, 0);
    int64_t right = std::min<int64_t>(to.right, width);
    int64_t bottom = std::min<int64_t>(to.bottom, height);
    if (clipper) {
        left = std::max<int64_t>(left, clipper->clip.left);
        top = std::max<int64_t>(top, clipper->clip.top);
        right = std::min<int64_t>(right, clipper->clip.right);
        bottom = std::min<int64_t>(bottom, clipper->clip.bottom);
    }
    if (left >= right || top >= bottom)
        return true; // nothing of it is visible, which is not a failure

    int64_t skippedColumns = left - to.left, skippedRows = top - to.top;
    BlitPlan plan{memory.get() + top * pitch + left * bytesPerPixel,
                  pitch,
                  source.memory.get() + int64_t(from.top) * source.pitch +
                      int64_t(from.left) * bytesPerPixel,
                  source.pitch,
                  right - left,
                  bottom - top,
                  NearestWalk(srcWidth, dstWidth, skippedColumns),
                  NearestWalk(srcHeight, dstHeight, skippedRows),
                  srcWidth != dstWidth,
                  srcHeight != dstHeight,
                  useKey,
                  source.colorKey,
                  false,
                  false};
    if (sameSurface && !stretched) {
        plan.bottomUp = top > from.top + skippedRows;
        plan.backward = left > from.left + skippedColumns;
    }
    switch (bytesPerPixel) {
    case 2:
        plan.key &= PixelStore16::kColorBits;
        Run<PixelStore16>(plan);
        break;
    case 3:
        plan.key &= PixelStore24::kColorBits;
        Run<PixelStore24>(plan);
        break;
    default:
        plan.key &= PixelStore32::kColorBits;
        Run<PixelStore32>(plan);
        break;
    }
    return true;
}

} // namespace platform
