/*
 * Checks Surface blits at each of the depths 15, 16, 24 and 32: BlitTo copies a surface unscaled
 * to a position, and BlitRect scales one rectangle onto another. Each test selects a pixel format
 * first, because surfaces are made in the current format and a blit between surfaces of different
 * formats is refused. Make fills a surface through WritePixel with values masked to the depth, and
 * Masked applies the same mask to the expected picture, so one list of colours serves every depth.
 * Colour keys, clipping, overlapping copies within one surface and extreme coordinates each have
 * their own test.
 */
#include "SurfacePixels.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using testing_pixels::PixelMask;
using testing_pixels::ReadAll;
using testing_pixels::WritePixel;

namespace {

using Pixels = std::vector<uint32_t>;
// The 15- and 16-bit entries are the two 16-bit layouts, so each test covers both of them.
constexpr int32_t kDepths[] = {15, 16, 24, 32};

// A surface of the current depth holding `values` row by row.
void Make(Surface& s, int32_t width, int32_t height, int32_t colorKey, const Pixels& values,
          bool clipped = false) {
    ASSERT_TRUE(s.Create(width, height, DDSCAPS_SYSTEMMEMORY, colorKey, clipped));
    // Pixel i goes to column i % width and row i / width, so values is read row by row and must
    // hold at least width * height entries.
    for (int32_t i = 0; i < width * height; ++i)
        WritePixel(s, i % width, i / width, values[size_t(i)] & PixelMask());
}

Pixels Masked(Pixels p) {
    for (uint32_t& v : p)
        v &= PixelMask();
    return p;
}

constexpr uint32_t A = 0x111111, B = 0x232323, C = 0x343434, D = 0x454545, E = 0x565656,
                   F = 0x676767, Z = 0x0F0F0F; // Z: the destination's own colour

TEST(Blit, CopiesThePixelsWhereTheyLandAtEveryDepth) {
    for (int32_t bits : kDepths) {
        SelectPixelFormat(bits);
        Surface source, target;
        Make(source, 3, 2, -1, {A, B, C, D, E, F});
        Make(target, 4, 3, -1, Pixels(12, Z));
        // At (1, 1) the 3 x 2 source covers columns 1 to 3 of rows 1 and 2 of the 4 x 3 target.
        ASSERT_TRUE(source.BlitTo(1, 1, target, 0)) << bits;
        EXPECT_EQ(ReadAll(target), Masked({Z, Z, Z, Z, //
                                           Z, A, B, C, //
                                           Z, D, E, F}))
            << bits;
        // Partly off the top-left corner: only the overlap is copied.
        ASSERT_TRUE(source.BlitTo(-2, -1, target, 0)) << bits;
        // At (-2, -1) only source pixel (2, 1), which is F, lands on the target, at (0, 0); the
        // rest of the first blit's picture stays.
        EXPECT_EQ(ReadAll(target), Masked({F, Z, Z, Z, //
                                           Z, A, B, C, //
                                           Z, D, E, F}))
            << bits;
    }
}

TEST(Blit, SkipsPixelsOfTheSourceColourKey) {
    // The source pixels are 0, A, B, 0 and the target starts as Z. A colorKey of -1 means no key,
    // so black is copied like any other colour. With DDBLT_KEYSRC the blit keys anyway, using key
    // 0, and so matches the key-0 case.
    struct Case {
        const char* name;
        int32_t colorKey;
        uint32_t extraFlags;
        Pixels expected;
    } cases[] = {
        {"key 0 leaves the target where the source is black", 0, 0, {Z, A, B, Z}},
        {"a colour key", int32_t(B), 0, {0, A, Z, 0}},
        {"negative key copies black too", -1, 0, {0, A, B, 0}},
        {"forced key flag uses the device key 0", -1, DDBLT_KEYSRC, {Z, A, B, Z}},
    };
    for (int32_t bits : kDepths) {
        SelectPixelFormat(bits);
        for (const Case& c : cases) {
            Surface source, target;
            Make(source, 2, 2, c.colorKey, {0, A, B, 0});
            Make(target, 2, 2, -1, Pixels(4, Z));
            ASSERT_TRUE(source.BlitTo(0, 0, target, c.extraFlags)) << c.name;
            EXPECT_EQ(ReadAll(target), Masked(c.expected)) << bits << ": " << c.name;
        }
    }
}

TEST(Blit, KeyIgnoresTheUnusedByteOfA32BitPixel) {
    SelectPixelFormat(32);
    Surface source, target;
    // The first pixel has its unused top byte set but still matches key A, so it must be skipped,
    // while B is copied.
    Make(source, 2, 1, int32_t(A), {0xFF000000 | A, B});
    Make(target, 2, 1, -1, {Z, Z});
    ASSERT_TRUE(source.BlitTo(0, 0, target, 0));
    EXPECT_EQ(ReadAll(target), (Pixels{Z, B}));
}

TEST(Blit, ClipperKeepsTheLastColumnAndRowUntouched) {
    for (int32_t bits : kDepths) {
        SelectPixelFormat(bits);
        Surface source, target;
        Make(source, 3, 3, -1, Pixels(9, A));
        // With clipped set, the clipper leaves column 2 and row 2 of the 3 x 3 target as Z even
        // though the source covers all nine pixels.
        Make(target, 3, 3, -1, Pixels(9, Z), /*clipped=*/true);
        ASSERT_NE(target.clipper, nullptr);
        ASSERT_TRUE(source.BlitTo(0, 0, target, 0));
        EXPECT_EQ(ReadAll(target), Masked({A, A, Z, //
                                           A, A, Z, //
                                           Z, Z, Z}))
            << bits;
    }
}

TEST(Blit, StretchesToTheNearestSourcePixel) {
    // Rectangles are left, top, right and bottom, with right and bottom exclusive. Each target
    // pixel takes the source pixel under its centre: halving 4 x 2 to 2 x 1 maps the centre (0.5,
    // 0.5) to source (1, 1), which is F, and the centre (1.5, 0.5) to source (3, 1), which is B.
    // Clipping at the left keeps the scale of the full rectangle, so target x = 1 and 2 map to
    // 1.25 and 1.75, both B.
    struct Case {
        const char* name;
        int32_t srcWidth, srcHeight;
        Pixels source;
        Rect from, to;
        int32_t colorKey;
        Pixels expected; // a 4 x 2 target that starts as Z
    } cases[] = {
        {"doubled", 2, 1, {A, B}, {0, 0, 2, 1}, {0, 0, 4, 2}, -1, {A, A, B, B, A, A, B, B}},
        {"halved: the pixel under each centre",
         4,
         2,
         {A, B, C, D, E, F, A, B},
         {0, 0, 4, 2},
         {0, 0, 2, 1},
         -1,
         {F, B, Z, Z, Z, Z, Z, Z}},
        {"clipped at the left keeps the mapping",
         2,
         1,
         {A, B},
         {0, 0, 2, 1},
         {-1, 0, 3, 1},
         -1,
         {A, B, B, Z, Z, Z, Z, Z}},
        {"a sub-rectangle of the source",
         3,
         1,
         {A, B, C},
         {1, 0, 3, 1},
         {0, 1, 4, 2},
         -1,
         {Z, Z, Z, Z, B, B, C, C}},
        {"keyed", 2, 1, {A, B}, {0, 0, 2, 1}, {0, 0, 4, 1}, int32_t(A), {Z, Z, B, B, Z, Z, Z, Z}},
    };
    for (int32_t bits : kDepths) {
        SelectPixelFormat(bits);
        for (const Case& c : cases) {
            Surface source, target;
            Make(source, c.srcWidth, c.srcHeight, c.colorKey, c.source);
            Make(target, 4, 2, -1, Pixels(8, Z));
            ASSERT_TRUE(source.BlitRect(c.from, c.to, target, 0)) << c.name;
            EXPECT_EQ(ReadAll(target), Masked(c.expected)) << bits << ": " << c.name;
        }
    }
}

TEST(Blit, RefusesWhatTheDeviceCannotDo) {
    SelectPixelFormat(16);
    Surface source, target, empty;
    Make(source, 2, 2, -1, {A, B, C, D});
    Make(target, 2, 2, -1, Pixels(4, Z));
    // A surface that was never created cannot be a source or a target.
    EXPECT_FALSE(empty.BlitTo(0, 0, target, 0));
    EXPECT_FALSE(source.BlitTo(0, 0, empty, 0));
    // A source rectangle that reaches past the source, starts left of it or has zero width, and a
    // target rectangle of zero width, are each refused rather than clamped.
    EXPECT_FALSE(source.BlitRect({0, 0, 3, 2}, {0, 0, 2, 2}, target, 0)); // beyond the source
    EXPECT_FALSE(source.BlitRect({-1, 0, 1, 2}, {0, 0, 2, 2}, target, 0));
    EXPECT_FALSE(source.BlitRect({0, 0, 0, 2}, {0, 0, 2, 2}, target, 0)); // empty
    EXPECT_FALSE(source.BlitRect({0, 0, 2, 2}, {1, 0, 1, 2}, target, 0));
    // A blit is refused while either surface is locked.
    ASSERT_TRUE(source.Lock());
    EXPECT_FALSE(source.BlitTo(0, 0, target, 0));
    source.Unlock();
    ASSERT_TRUE(target.Lock());
    EXPECT_FALSE(source.BlitTo(0, 0, target, 0));
    target.Unlock();
    // A surface made at 32 bits cannot be blitted onto the 16-bit target.
    SelectPixelFormat(32);
    Surface deeper;
    Make(deeper, 2, 2, -1, Pixels(4, A));
    EXPECT_FALSE(deeper.BlitTo(0, 0, target, 0));
    SelectPixelFormat(16);
    // None of the refused calls changed the target.
    EXPECT_EQ(ReadAll(target), Masked(Pixels(4, Z)));
}

TEST(Blit, OverlappingCopyWithinOneSurfaceMovesThePicture) {
    // Each case copies within one 3 x 3 surface holding A B C / D E F / E A B. The expected
    // pictures are what a copy would give if it read every source pixel before any write. When
    // moving right with key B, row 0's A lands on column 1 and its B is skipped, so column 2 keeps
    // C.
    struct Case {
        const char* name;
        Rect from, to;
        int32_t colorKey;
        Pixels expected;
    } cases[] = {
        {"down and right", {0, 0, 2, 2}, {1, 1, 3, 3}, -1, {A, B, C, D, A, B, E, D, E}},
        {"up and left", {1, 1, 3, 3}, {0, 0, 2, 2}, -1, {E, F, C, A, B, F, E, A, B}},
        {"right, keyed", {0, 0, 2, 3}, {1, 0, 3, 3}, int32_t(B), {A, A, C, D, D, E, E, E, A}},
        {"left, keyed", {1, 0, 3, 3}, {0, 0, 2, 3}, int32_t(B), {A, C, C, E, F, F, A, A, B}},
    };
    for (int32_t bits : kDepths) {
        SelectPixelFormat(bits);
        for (const Case& c : cases) {
            Surface s;
            Make(s, 3, 3, c.colorKey, {A, B, C, D, E, F, E, A, B});
            ASSERT_TRUE(s.BlitRect(c.from, c.to, s, 0)) << c.name;
            EXPECT_EQ(ReadAll(s), Masked(c.expected)) << bits << ": " << c.name;
        }
    }
    Surface s;
    Make(s, 3, 3, -1, Pixels(9, A));
    // Stretching a 2 x 2 area over the whole of its own surface is refused.
    EXPECT_FALSE(s.BlitRect({0, 0, 2, 2}, {0, 0, 3, 3}, s, 0)) << "stretch onto itself";
}

TEST(Blit, ExtremeRectanglesStayOnTheTarget) {
    for (int32_t bits : kDepths) {
        SelectPixelFormat(bits);
        Surface source, target;
        Make(source, 2, 2, -1, Pixels(4, A));
        Make(target, 5, 3, -1, Pixels(15, Z));
        // These positions lie far off the 5 x 3 target, and adding the source size to them must
        // not wrap into range. Nothing is drawn and no call fails.
        for (int32_t at : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX})
            EXPECT_TRUE(source.BlitTo(at, at, target, 0)) << at;
        EXPECT_EQ(ReadAll(target), Masked(Pixels(15, Z)));
        // One source pixel stretched across the whole 32-bit plane.
        EXPECT_TRUE(source.BlitRect({0, 0, 1, 1}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, target, 0));
        EXPECT_EQ(ReadAll(target), Masked(Pixels(15, A))) << bits;
    }
}

} // namespace
