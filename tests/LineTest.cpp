#include "SurfacePixels.h"
#include "display/Display.h"
#include "display/LineClip.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "platform/DeviceSurface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

using testing_pixels::PixelMask;
using testing_pixels::ReadAll;
using testing_pixels::ReadPixel;

namespace {

using Points = std::set<std::pair<int32_t, int32_t>>;

constexpr uint32_t kInk = 0x00A1B2C3;

// Draws one line on a cleared surface and returns the pixels it set.
Points DrawnPixels(Surface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    s.Clear(0);
    EXPECT_TRUE(s.DrawLine(x0, y0, x1, y1, kInk, true));
    Points drawn;
    std::vector<uint32_t> all = ReadAll(s);
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            if (all[size_t(y) * s.width + x] != 0)
                drawn.insert({x, y});
    return drawn;
}

Points Steps(int32_t xFirst, int32_t yFirst, int32_t xStep, int32_t yStep, int32_t count) {
    Points p;
    for (int32_t i = 0; i < count; ++i)
        p.insert({xFirst + i * xStep, yFirst + i * yStep});
    return p;
}

TEST(Line, WalksAndClipsAsHandWorked) {
    SelectPixelFormat(32);
    struct Case {
        const char* name;
        int32_t width, height, x0, y0, x1, y1;
        Points expected;
    } cases[] = {
        {"both points left of the surface", 800, 600, -10, 5, -1, 20, {}},
        {"horizontal, clipped at the left", 800, 600, -5, 10, 5, 10, Steps(0, 10, 1, 0, 6)},
        {"x-major", 8, 8, 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"diagonal walks y-major", 8, 8, 0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        {"y-major, negative x step", 8, 8, 3, 0, 2, 3, {{3, 0}, {3, 1}, {2, 2}, {2, 3}}},
        {"single point", 8, 8, 4, 4, 4, 4, {{4, 4}}},
        // Start above and right (code 10): the y = 0 crossing lies right of the
        // surface, so the start is clipped against the right edge instead.
        {"corner region 10", 10, 10, 12, -1, 0, 11, Steps(9, 2, -1, 1, 8)},
        // Start below and left (code 5): the bottom crossing is left of the surface.
        {"corner region 5", 10, 10, -3, 12, 11, -2, Steps(0, 9, 1, -1, 10)},
        {"both corners outside, crossing the surface", 10, 10, -1, -1, 10, 12,
         Steps(0, 0, 1, 1, 10)},
        {"passes beside a corner", 10, 10, -5, 3, 3, -5, {}},
    };
    for (const Case& c : cases) {
        Surface s;
        ASSERT_TRUE(s.Create(c.width, c.height, DDSCAPS_SYSTEMMEMORY, -1, false));
        EXPECT_EQ(DrawnPixels(s, c.x0, c.y0, c.x1, c.y1), c.expected) << c.name;
    }
}

TEST(Line, StartRoundsWhereEndTruncates) {
    // The line x + y = 4 from (6, -2) crosses y = 0 at x = 4. As a start point
    // the crossing is rounded to x = 5; as an end point it is truncated to 4.
    SelectPixelFormat(16);
    Surface s;
    ASSERT_TRUE(s.Create(10, 10, DDSCAPS_SYSTEMMEMORY, -1, false));
    int32_t x0 = 6, y0 = -2, x1 = 0, y1 = 4;
    ASSERT_TRUE(ClipLine(10, 10, x0, y0, x1, y1));
    EXPECT_EQ(std::make_pair(x0, y0), std::make_pair(5, 0));
    x0 = 0, y0 = 4, x1 = 6, y1 = -2;
    ASSERT_TRUE(ClipLine(10, 10, x0, y0, x1, y1));
    EXPECT_EQ(std::make_pair(x1, y1), std::make_pair(4, 0));

    Points forward = DrawnPixels(s, 6, -2, 0, 4);
    Points backward = DrawnPixels(s, 0, 4, 6, -2);
    EXPECT_TRUE(forward.count({5, 0}) && !forward.count({4, 0}));
    EXPECT_TRUE(backward.count({4, 0}) && !backward.count({5, 0}));
}

TEST(Line, WritesExactlyOnePixelWideStoreAtEveryDepth) {
    struct Case {
        int32_t bits;
        uint32_t color, stored;
    } cases[] = {
        {15, 0x12345, 0x2345},      // low 16 bits
        {16, 0xABCDEF, 0xCDEF},     // low 16 bits
        {24, 0xFF123456, 0x123456}, // three bytes blue, green, red
        {32, 0x80123456, 0x80123456},
    };
    for (const Case& c : cases) {
        SelectPixelFormat(c.bits);
        Surface s;
        ASSERT_TRUE(s.Create(5, 4, DDSCAPS_SYSTEMMEMORY, -1, false));
        ASSERT_TRUE(s.Clear(0x77777777 & PixelMask()));
        // A vertical line in column 1 meets both neighbouring columns' bytes.
        ASSERT_TRUE(s.DrawLine(1, 0, 1, 3, c.color, true));
        for (int32_t y = 0; y < 4; ++y) {
            EXPECT_EQ(ReadPixel(s, 1, y), c.stored) << c.bits;
            EXPECT_EQ(ReadPixel(s, 0, y), 0x77777777 & PixelMask()) << c.bits;
            EXPECT_EQ(ReadPixel(s, 2, y), 0x77777777 & PixelMask()) << c.bits;
        }
    }
}

TEST(Line, RefusesWhatItCannotDrawAndKeepsTheLockBalanced) {
    SelectPixelFormat(16);
    // No device surface: the lock fails, nothing is drawn, the count is balanced.
    Surface noDevice;
    noDevice.width = noDevice.height = 4;
    EXPECT_FALSE(noDevice.DrawLine(0, 0, 3, 3, kInk, true));
    EXPECT_EQ(noDevice.lockCount, 0);

    Surface s;
    ASSERT_TRUE(s.Create(4, 4, DDSCAPS_SYSTEMMEMORY, -1, false));
    // A depth with no pixel layout, or one the surface was not made for.
    for (int32_t bits : {8, 32}) {
        SelectPixelFormat(bits);
        EXPECT_FALSE(s.DrawLine(0, 0, 3, 3, kInk, true)) << bits;
        EXPECT_EQ(s.lockCount, 0) << bits;
    }
    SelectPixelFormat(16);
    EXPECT_EQ(ReadAll(s), std::vector<uint32_t>(16, 0));

    // A line wholly outside is drawn (as nothing) without touching the lock.
    EXPECT_TRUE(noDevice.DrawLine(-10, 5, -1, 20, kInk, true));
}

TEST(Line, InsideALockItDrawsIntoTheOuterLocksMemory) {
    SelectPixelFormat(32);
    Surface s;
    ASSERT_TRUE(s.Create(4, 4, DDSCAPS_SYSTEMMEMORY, -1, false));
    ASSERT_TRUE(s.Lock());
    uint8_t* outer = s.pixels;
    EXPECT_TRUE(s.DrawLine(0, 0, 3, 0, kInk, false));
    EXPECT_EQ(s.lockCount, 1);
    EXPECT_EQ(s.pixels, outer);
    s.Unlock();
    EXPECT_EQ(ReadPixel(s, 3, 0), kInk);
}

// Perpendicular distance from (px, py) to the infinite line through the points.
double DistanceToLine(double px, double py, double x0, double y0, double x1, double y1) {
    double dx = x1 - x0, dy = y1 - y0;
    return std::fabs(dy * (px - x0) - dx * (py - y0)) / std::hypot(dx, dy);
}

// Rounding a clipped end point is off by less than two pixels along its edge,
// so every pixel drawn lies within three pixels of the true line; arithmetic
// that overflowed would land far from it, or outside the surface.
TEST(Line, AnyCoordinatesDrawOnlyNearTheTrueLineAndInsideTheSurface) {
    const int32_t extremes[] = {INT_MIN, INT_MIN + 1, -1000000, -1,      0,           1,
                                12,      30,          31,       1000000, INT_MAX - 1, INT_MAX};
    std::mt19937 random(20261213);
    auto coordinate = [&]() -> int32_t {
        switch (random() % 3) {
        case 0:
            return extremes[random() % (sizeof extremes / sizeof extremes[0])];
        case 1:
            return int32_t(random() % 60) - 15;
        default:
            return int32_t(random());
        }
    };
    for (int32_t bits : {15, 16, 24, 32}) {
        SelectPixelFormat(bits);
        Surface s;
        ASSERT_TRUE(s.Create(31, 13, DDSCAPS_SYSTEMMEMORY, -1, false));
        // The padding after each row is device memory the line must not touch.
        const size_t bytes = size_t(s.ddSurface->pitch) * size_t(s.height);
        for (int i = 0; i < 2000; ++i) {
            int32_t x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
            s.Clear(0);
            ASSERT_TRUE(s.DrawLine(x0, y0, x1, y1, kInk, true));
            ASSERT_TRUE(s.Lock());
            std::vector<uint8_t> memory(s.pixels, s.pixels + bytes);
            s.Unlock();
            int32_t b = BytesPerPixel(false);
            for (int32_t y = 0; y < s.height; ++y) {
                const uint8_t* row = memory.data() + size_t(y) * s.ddSurface->pitch;
                for (int32_t x = 0; x < s.ddSurface->pitch / b; ++x) {
                    uint32_t v = 0;
                    std::memcpy(&v, row + size_t(x) * b, size_t(b));
                    if (v == 0)
                        continue;
                    ASSERT_LT(x, s.width) << x0 << "," << y0 << " " << x1 << "," << y1;
                    ASSERT_LE(DistanceToLine(x, y, x0, y0, x1, y1), 3.0)
                        << bits << ": (" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ") drew "
                        << x << "," << y;
                }
            }
        }
    }
}

} // namespace
