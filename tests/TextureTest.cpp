/*
 * Loads images made on the fly by ImageMagick into a Texture and checks its size, its row table
 * and its texels in the selected screen format. Each test writes into a TempDir that deletes its
 * files afterwards, and Texel reads a texel's bytes little-endian through the row table. Cases
 * cover the 16-, 24- and 32-bit layouts, tall images, unreadable files, the power-of-two size rule
 * and resampling of other sizes.
 */
#include "model/Texture.h"
#include "TempDir.h"
#include "display/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes an image with ImageMagick (format: an output prefix such as "BMP3:")
// and returns its path.
String MakeImage(const TempDir& dir, const std::string& name, const std::string& pixels,
                 const std::string& format = "") {
    std::string path = dir.File(name);
    // The format prefix and the path sit together inside single quotes. A nonzero exit status
    // fails the test, but the path is still returned.
    std::string command = "/usr/bin/convert " + pixels + " '" + format + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return String(path.c_str());
}

uint32_t Texel(const Texture& t, int x, int y, int bytes) {
    uint32_t value = 0;
    // rows[y] points at row y's first texel, so x * bytes steps across the row.
    std::memcpy(&value, t.rows[y] + x * bytes, bytes);
    return value;
}

// At 16 bits, red and blue pack into 5-6-5 as 0xF800 and 0x001F; at 24 and 32 bits they are
// 0xFF0000 and 0xFF. Rows lie back to back from the bitmap's buffer, 4 texels times bytes apart.
TEST(Texture, RowTableAddressesEveryRowInTheScreenFormat) {
    TempDir dir;
    // Left column red, the rest blue, 4 x 2.
    String path =
        MakeImage(dir, "t.bmp", "-size 4x2 xc:blue -fill red -draw 'point 0,0 point 0,1'", "BMP3:");
    struct Case {
        int32_t bits, bytes;
        uint32_t red, blue;
    } cases[] = {{16, 2, 0xF800, 0x001F}, {32, 4, 0xFF0000, 0x0000FF}, {24, 3, 0xFF0000, 0xFF}};
    for (const Case& c : cases) {
        SelectPixelFormat(c.bits);
        Texture texture;
        ASSERT_TRUE(texture.Load(path)) << c.bits;
        EXPECT_EQ(texture.width, 4);
        EXPECT_EQ(texture.height, 2);
        ASSERT_EQ(texture.rows.size(), 2u);
        EXPECT_EQ(texture.rows[0], texture.bitmap.buffer);
        EXPECT_EQ(texture.rows[1] - texture.rows[0], 4 * c.bytes) << c.bits;
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(Texel(texture, 0, y, c.bytes), c.red) << c.bits;
            EXPECT_EQ(Texel(texture, 3, y, c.bytes), c.blue) << c.bits;
        }
    }
}

// The image has 2048 rows of 2 texels at 4 bytes each. Row 2047 starts 2047 x 8 bytes into the
// buffer, and the red line drawn on y = 2047 is found there, so row 0 is the image's top.
TEST(Texture, TallImagesGetARowForEveryLine) {
    TempDir dir;
    SelectPixelFormat(32);
    // Blue with a red last row; a power of two, so it is not resampled.
    String path =
        MakeImage(dir, "tall.gif", "-size 2x2048 xc:blue -fill red -draw 'line 0,2047 1,2047'");
    Texture texture;
    ASSERT_TRUE(texture.Load(path));
    ASSERT_EQ(texture.rows.size(), 2048u);
    EXPECT_EQ(texture.rows[2047], texture.bitmap.buffer + 2047 * 2 * 4);
    EXPECT_EQ(Texel(texture, 1, 2046, 4), 0x0000FFu);
    EXPECT_EQ(Texel(texture, 1, 2047, 4), 0xFF0000u);
}

// A file that starts with BM but holds no image fails just like a missing one, and neither leaves
// a row table behind.
TEST(Texture, MissingOrBrokenFilesFail) {
    TempDir dir;
    SelectPixelFormat(16);
    std::string text = dir.File("text.bmp");
    FILE* f = std::fopen(text.c_str(), "wb");
    std::fputs("BM not really", f);
    std::fclose(f);
    for (const std::string& path : {dir.File("missing.bmp"), text}) {
        Texture texture;
        EXPECT_FALSE(texture.Load(String(path.c_str()))) << path;
        EXPECT_TRUE(texture.rows.empty());
    }
}

// Sizes go to the nearer power of two, with halfway cases rounding up: 6 gives 8 and 384 gives
// 512, but 383 gives 256. A size of 0 gives 1.
TEST(Texture, SizesGoToTheNearestPowerOfTwo) {
    struct Case {
        int32_t size, expected;
    } cases[] = {{1, 1},       {3, 4},       {5, 4},       {6, 8},       {250, 256},
                 {384, 512},   {383, 256},   {768, 1024},  {1000, 1024}, {1024, 1024},
                 {1500, 1024}, {2048, 2048}, {3000, 1024}, {0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(NearestTextureSize(c.size), c.expected) << c.size;
}

// The fillers wrap texel coordinates with a power-of-two mask; any other size
// is resampled once at load time, each texel taken from under its centre.
TEST(Texture, OtherSizesAreResampledOnceAtLoad) {
    TempDir dir;
    struct Case {
        const char* name;
        int w, h, expectedW, expectedH;
    } cases[] = {
        {"a.png", 250, 250, 256, 256},
        {"b.jpg", 768, 96, 1024, 128},
        {"c.tga", 3, 1100, 4, 1024},
        {"d.gif", 64, 20, 64, 16},
    };
    for (const Case& c : cases) {
        // Left half red, right half blue (a JPEG keeps the halves well apart).
        std::string pixels = "-size " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                             " xc:blue -fill red -draw 'rectangle 0,0 " +
                             std::to_string(c.w / 2 - 1) + "," + std::to_string(c.h) + "'";
        String path = MakeImage(dir, c.name, pixels);
        for (int32_t bits : {16, 32}) {
            SelectPixelFormat(bits);
            Texture texture;
            ASSERT_TRUE(texture.Load(path)) << c.name;
            EXPECT_EQ(texture.width, c.expectedW) << c.name;
            EXPECT_EQ(texture.height, c.expectedH) << c.name;
            ASSERT_EQ(texture.rows.size(), size_t(c.expectedH));
            int bytes = bits == 16 ? 2 : 4;
            uint32_t red = bits == 16 ? 0xF800 : 0xFF0000, blue = bits == 16 ? 0x1F : 0xFF;
            // Resampling and JPEG compression shift the channels, so texels count as matching when
            // each unpacked channel is within 24.
            auto near = [&](uint32_t a, uint32_t b) {
                int32_t ar, ag, ab, br, bg, bb;
                UnpackColor(a, ar, ag, ab);
                UnpackColor(b, br, bg, bb);
                return std::abs(ar - br) < 24 && std::abs(ag - bg) < 24 && std::abs(ab - bb) < 24;
            };
            // Only the leftmost and rightmost columns of the first and last rows are checked,
            // where both halves stay clear of their shared boundary.
            for (int y : {0, c.expectedH - 1}) {
                EXPECT_TRUE(near(Texel(texture, 0, y, bytes), red)) << c.name << " row " << y;
                EXPECT_TRUE(near(Texel(texture, c.expectedW - 1, y, bytes), blue))
                    << c.name << " row " << y;
            }
        }
    }
    // Resets the selected format so that the 32 bits chosen last in the loop do not carry into
    // other tests.
    SelectPixelFormat(0);
}

} // namespace
