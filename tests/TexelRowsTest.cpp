/*
 * Checks TexelBlockStride, which returns the single distance between consecutive row pointers when
 * every row follows at that distance and the whole block stays within 2^31 bytes, and returns 0
 * otherwise. Rows sit at made-up addresses, since only their differences are read.
 */
#include "raster/TexelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A row table at made-up addresses: the check only compares them.
std::vector<const uint8_t*> RowsAt(uintptr_t first, int64_t stride, int32_t height) {
    std::vector<const uint8_t*> rows;
    for (int32_t i = 0; i < height; ++i)
        rows.push_back(reinterpret_cast<const uint8_t*>(first + uintptr_t(stride * i)));
    return rows;
}

TEST(TexelRows, BlockStrideIsFoundOnlyWhereEveryRowFollowsAtOneDistance) {
    // A base of 2^40 keeps bottom-up strides from wrapping below address zero: 2050 rows at -2^20
    // reach only about 2^31 down.
    constexpr uintptr_t kBase = uintptr_t(1) << 40;
    struct Case {
        const char* what;
        int64_t stride;
        int32_t width, height;
        int32_t expected;
    };
    // With one row there is no distance, and the expected 64 equals the width 16 times 4. With
    // 2048 rows at 2^20 the last texel ends below 2^31, while 2049 rows put row 2048 at exactly
    // 2^31.
    const Case cases[] = {
        {"rows back to back", 1024, 256, 256, 1024},
        {"rows with padding between them", 1100, 256, 64, 1100},
        {"rows bottom up", -1024, 256, 256, -1024},
        {"rows narrower than a 32-bit row", 512, 256, 4, 512},
        {"one row: only row 0 is read", 0, 16, 1, 64},
        {"every row the same address", 0, 16, 16, 0},
        {"last texel just inside 2^31 bytes", 1 << 20, 1024, 2048, 1 << 20},
        {"last row past 2^31 bytes", 1 << 20, 1024, 2049, 0},
        {"a row so wide its last texel is past 2^31", 0, 1 << 29, 1, 0},
        {"bottom up beyond 2^31 bytes", -(int64_t(1) << 20), 4, 2050, 0},
    };
    for (const Case& c : cases) {
        const std::vector<const uint8_t*> rows = RowsAt(kBase, c.stride, c.height);
        EXPECT_EQ(TexelBlockStride(rows.data(), c.width, c.height), c.expected) << c.what;
    }

    std::vector<const uint8_t*> rows = RowsAt(kBase, 1024, 256);
    // Shifting one row by 4 bytes breaks the common distance, so the result is 0.
    rows[200] += 4; // one row out of step
    EXPECT_EQ(TexelBlockStride(rows.data(), 256, 256), 0);
    EXPECT_EQ(TexelBlockStride(nullptr, 256, 256), 0);
    EXPECT_EQ(TexelBlockStride(rows.data(), 0, 256), 0);
    EXPECT_EQ(TexelBlockStride(rows.data(), 256, 0), 0);
}

} // namespace
