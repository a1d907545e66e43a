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
    std::string command = "/usr/bin/convert " + pixels + " '" + format + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return String(path.c_str());
}

uint32_t Texel(const Texture& t, int x, int y, int bytes) {
    uint32_t value = 0;
    std::memcpy(&value, t.rows[y] + x * bytes, bytes);
    return value;
}

TEST(Texture, RowTableAddressesEveryRowInTheScreenFormat) {
    TempDir dir;
    // Left column red, the rest blue, 3 x 2.
    String path =
        MakeImage(dir, "t.bmp", "-size 3x2 xc:blue -fill red -draw 'point 0,0 point 0,1'", "BMP3:");
    struct Case {
        int32_t bits, bytes;
        uint32_t red, blue;
    } cases[] = {{16, 2, 0xF800, 0x001F}, {32, 4, 0xFF0000, 0x0000FF}, {24, 3, 0xFF0000, 0xFF}};
    for (const Case& c : cases) {
        SelectPixelFormat(c.bits);
        Texture texture;
        ASSERT_TRUE(texture.Load(path)) << c.bits;
        EXPECT_EQ(texture.width, 3);
        EXPECT_EQ(texture.height, 2);
        ASSERT_EQ(texture.rows.size(), 2u);
        EXPECT_EQ(texture.rows[0], texture.bitmap.buffer);
        EXPECT_EQ(texture.rows[1] - texture.rows[0], 3 * c.bytes) << c.bits;
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(Texel(texture, 0, y, c.bytes), c.red) << c.bits;
            EXPECT_EQ(Texel(texture, 2, y, c.bytes), c.blue) << c.bits;
        }
    }
}

TEST(Texture, TallImagesGetARowForEveryLine) {
    TempDir dir;
    SelectPixelFormat(32);
    // Blue with a red last row.
    String path =
        MakeImage(dir, "tall.gif", "-size 2x1500 xc:blue -fill red -draw 'line 0,1499 1,1499'");
    Texture texture;
    ASSERT_TRUE(texture.Load(path));
    ASSERT_EQ(texture.rows.size(), 1500u);
    EXPECT_EQ(texture.rows[1499], texture.bitmap.buffer + 1499 * 2 * 4);
    EXPECT_EQ(Texel(texture, 1, 1498, 4), 0x0000FFu);
    EXPECT_EQ(Texel(texture, 1, 1499, 4), 0xFF0000u);
}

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

} // namespace
