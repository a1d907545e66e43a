#include "raster/TexelRows.h"

#include <cstddef>

int32_t TexelBlockStride(const uint8_t* const* rows, int32_t width, int32_t height) {
    if (!rows || width <= 0 || height <= 0)
        return 0;
    const int64_t rowBytes = int64_t(width) * 4;
    constexpr int64_t kReach = int64_t(1) << 31;
    if (height == 1)
        return rowBytes < kReach ? int32_t(rowBytes) : 0; // only row 0 is ever read
    // Row addresses as integers: the distances between them are compared,
    // never used to form a pointer outside the rows.
    const auto address = [&](int32_t i) { return reinterpret_cast<uintptr_t>(rows[i]); };
    const int64_t stride = int64_t(address(1) - address(0));
    const int64_t lastRow = stride * (height - 1);
    // Offsets of the first and last texels of every row lie between these.
    const int64_t lowest = lastRow < 0 ? lastRow : 0;
    const int64_t highest = (lastRow > 0 ? lastRow : 0) + rowBytes - 1;
    if (stride == 0 || stride <= -kReach || stride >= kReach || lowest < -kReach ||
        highest >= kReach)
        return 0;
    for (int32_t i = 2; i < height; ++i) {
        if (address(i) - address(i - 1) != uintptr_t(stride))
            return 0;
    }
    return int32_t(stride);
}
