/*
 * Tests the global zBuffer depth buffer of width × height 32-bit entries, where 0xFFFFFFFF marks
 * the far value. Create allocates or replaces the buffer and fails on unusable sizes, Clear sets
 * every entry to far, and ClearRows sets the half-open row range [first, end) clamped to the
 * buffer. The fixture destroys the buffer before and after each test, so every test starts with no
 * buffer.
 */
#include "raster/ZBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class ZBufferTest : public testing::Test {
  protected:
    // zBuffer is global, so without this a buffer left by one test would leak into the next.
    void SetUp() override { zBuffer.Destroy(); }
    void TearDown() override { zBuffer.Destroy(); }
};

TEST_F(ZBufferTest, ClearWithoutBufferDoesNothing) {
    zBuffer.Clear();
    EXPECT_EQ(zBuffer.buffer, nullptr);
    EXPECT_EQ(zBuffer.width, 0);
    EXPECT_EQ(zBuffer.height, 0);
}

TEST_F(ZBufferTest, ClearSetsEveryEntryToFar) {
    ASSERT_TRUE(zBuffer.Create(800, 600));
    std::fill(zBuffer.buffer, zBuffer.buffer + 800 * 600, 7u);
    zBuffer.Clear();
    EXPECT_TRUE(std::all_of(zBuffer.buffer, zBuffer.buffer + 800 * 600,
                            [](uint32_t entry) { return entry == 0xFFFFFFFFu; }));
}

// A second Create replaces the buffer; the leak checker of the sanitizer
// build sees the first one freed.
// Bands of rows clear exactly their rows; bands reaching past the buffer are
// cut to it.
TEST_F(ZBufferTest, ClearRowsTouchesOnlyItsRowsCutToTheBuffer) {
    ASSERT_TRUE(zBuffer.Create(5, 4));
    // Needs no capture because zBuffer has static storage; row y covers entries 5·y to 5·y+4.
    auto rowIsFar = [](int32_t y) {
        return std::all_of(zBuffer.buffer + 5 * y, zBuffer.buffer + 5 * y + 5,
                           [](uint32_t entry) { return entry == 0xFFFFFFFFu; });
    };
    const struct {
        int32_t first, end;
        bool far[4];
    } cases[] = {{1, 3, {false, true, true, false}},
                 {-7, 1, {true, false, false, false}},
                 {3, 99, {false, false, false, true}},
                 {2, 2, {false, false, false, false}}};
    for (const auto& c : cases) {
        // Refills all 20 entries with a non-far value so each case sees only its own clearing.
        std::fill(zBuffer.buffer, zBuffer.buffer + 20, 7u);
        zBuffer.ClearRows(c.first, c.end);
        for (int32_t y = 0; y < 4; ++y)
            EXPECT_EQ(rowIsFar(y), c.far[y])
                << "rows " << c.first << ".." << c.end << ", row " << y;
    }
}

TEST_F(ZBufferTest, SecondCreateReplacesTheBuffer) {
    ASSERT_TRUE(zBuffer.Create(4, 4));
    ASSERT_TRUE(zBuffer.Create(8, 2));
    EXPECT_EQ(zBuffer.width, 8);
    EXPECT_EQ(zBuffer.height, 2);
    zBuffer.Clear();
    // Index 15 lies inside the new 8 × 2 buffer; Clear must reach it using the new size.
    EXPECT_EQ(zBuffer.buffer[15], 0xFFFFFFFFu);
}

TEST_F(ZBufferTest, UnusableSizeLeavesNoBuffer) {
    ASSERT_TRUE(zBuffer.Create(4, 4));
    for (auto size : {std::pair{0, 4}, std::pair{4, -1}}) {
        // A failed Create releases the earlier 4 × 4 buffer too, not just refuses the new size.
        EXPECT_FALSE(zBuffer.Create(size.first, size.second));
        EXPECT_EQ(zBuffer.buffer, nullptr);
        EXPECT_EQ(zBuffer.width, 0);
    }
}

} // namespace
