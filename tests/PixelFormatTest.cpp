/*
 * Tests the RGB565, RGB555 and RGB888 packers and unpackers, including negative and oversized
 * components, and how SelectPixelFormat sets the global PackColor and PackColor16 pointers and the
 * pixel sizes for each screen depth. SelectPixelFormat changes state shared by every test, so the
 * depth test's calls run in a fixed order.
 */
#include "display/PixelFormat.h"
#include "display/Display.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelFormat, PackersMatchTheScreenLayouts) {
    EXPECT_EQ(PackRGB565(255, 255, 255), 0xFFFFu);
    EXPECT_EQ(PackRGB555(255, 255, 255), 0x7FFFu);
    EXPECT_EQ(PackRGB888(255, 128, 0), 0xFF8000u);
    EXPECT_EQ(PackRGB565(0, 0, 255), 0x001Fu);
}

// Material colours come from files and may be negative: packing must stay
// defined (the sanitizer build stops on a negative value shifted left).
TEST(PixelFormat, NegativeComponentsPackWithoutUndefinedBehaviour) {
    // The expected values follow an arithmetic shift and a wrap to unsigned: for RGB565, -8 >> 3
    // is -1, and -1 << 11 read as uint32_t is 0xFFFFF800.
    struct Case {
        PackFunction pack;
        int32_t r, g, b;
        uint32_t packed;
    } cases[] = {
        {PackRGB565, -8, 0, 0, 0xFFFFF800u}, {PackRGB565, 0, -4, 0, 0xFFFFFFE0u},
        {PackRGB555, -8, 0, 0, 0xFFFFFC00u}, {PackRGB555, 0, -8, 0, 0xFFFFFFE0u},
        {PackRGB888, -1, 0, 0, 0xFFFF0000u}, {PackRGB888, 0, -1, 0, 0xFFFFFF00u},
        {PackRGB888, 0, 0, -1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pack(c.r, c.g, c.b), c.packed) << c.r << " " << c.g << " " << c.b;
}

// Components 0-255 (and the spill of larger ones) pack as they always did.
TEST(PixelFormat, InRangeComponentsPackAsBefore) {
    for (int32_t v = 0; v < 512; ++v) {
        int32_t w = 511 - v;
        // Values of 256 and above overflow their field and spill into the bits above it: v = 256
        // gives 256 >> 3 = 32, and 32 << 11 = 0x10000, past bit 15, which the expectation keeps.
        EXPECT_EQ(PackRGB565(v, w, v), uint32_t((v >> 3) << 11 | (w >> 2) << 5 | v >> 3)) << v;
        EXPECT_EQ(PackRGB555(w, v, w), uint32_t((w >> 3) << 10 | (v >> 3) << 5 | w >> 3)) << v;
        EXPECT_EQ(PackRGB888(v, w, v), uint32_t(v << 16 | w << 8 | v)) << v;
    }
}

TEST(PixelFormat, UnpackersLeaveDroppedBitsZero) {
    // Unpacking shifts each field back up without refilling the low bits: 0xFFFF in RGB565 gives
    // red 31 << 3 = 248 and green 63 << 2 = 252, not 255.
    struct Case {
        UnpackFunction unpack;
        uint32_t packed;
        int32_t r, g, b;
    } cases[] = {
        {UnpackRGB565, 0xFFFF, 248, 252, 248},
        {UnpackRGB555, 0x7FFF, 248, 248, 248},
        {UnpackRGB888, 0x123456, 0x12, 0x34, 0x56},
    };
    for (const Case& c : cases) {
        int32_t r, g, b;
        c.unpack(c.packed, r, g, b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}

TEST(PixelFormat, DepthSelectsPackersAndPixelSize) {
    struct Case {
        int32_t bits;
        PackFunction pack, pack16;
        int32_t bytes3, bytes4;
    } cases[] = {
        {15, PackRGB555, PackRGB555, 2, 2},
        {16, PackRGB565, PackRGB565, 2, 2},
        {24, PackRGB888, PackRGB565, 3, 3},
        {32, PackRGB888, PackRGB565, 3, 4},
    };
    for (const Case& c : cases) {
        SelectPixelFormat(c.bits);
        EXPECT_EQ(PackColor, c.pack) << c.bits;
        EXPECT_EQ(PackColor16, c.pack16) << c.bits;
        EXPECT_EQ(BytesPerPixel(true), c.bytes3) << c.bits;
        EXPECT_EQ(BytesPerPixel(false), c.bytes4) << c.bits;
    }
    // Depth 8 matches no case: it reports 0 bytes per pixel and leaves the packers the 32-bit case
    // just selected.
    SelectPixelFormat(8);
    EXPECT_EQ(BytesPerPixel(false), 0);
    EXPECT_EQ(PackColor, PackRGB888) << "an unknown depth keeps the previous packers";
    SelectPixelFormat(0);
}

} // namespace
