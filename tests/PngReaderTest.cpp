#include "ImageTestSupport.h"

#include "image/ImageFile.h"
#include "image/PngReader.h"

#include <gtest/gtest.h>

namespace {

using namespace imagetest;

// Files of every colour type and depth written by Pillow and ImageMagick
// decode to what ImageMagick makes of them: palettes expanded, grey widened,
// alpha dropped, 16-bit channels rounded to 8 bits, interlaced passes merged.
TEST(PngReader, RealFilesMatchImageMagicksDecodeAtEveryDepth) {
    const char* files[] = {
        "rgb.png",        "rgba.png",       "grey.png",
        "grey-alpha.png", "palette.png",    "palette-transparent.png",
        "rgb16.png",      "rgba16.png",     "grey16.png",
        "grey2.png",      "interlaced.png",
    };
    for (const char* file : files) {
        LoadAtEveryDepth(file, [&](const ImageFile& image) {
            ExpectScreenFormat(image, ImageFile::KIND_PNG);
            EXPECT_EQ(image.transparent, 0);
            EXPECT_EQ(CompareWithPicture(image, ReadNetpbm(Fixture(file) + ".ref.ppm")), "");
        });
    }
}

TEST(PngReader, DamagedFilesFailAndLeaveNothingBehind) {
    ScreenDepth screen(32);
    std::vector<uint8_t> good = ReadBytes(Fixture("rgb.png"));
    std::vector<uint8_t> interlaced = ReadBytes(Fixture("interlaced.png"));
    // The header chunk's data starts at byte 16: width, height, bit depth,
    // colour type, compression, filter, interlace.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"a BMP", ReadBytes(Fixture("rgb24-v3.bmp"))},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"cut in the pixel data", {good.begin(), good.end() - 20}},
        {"interlaced, cut after the first passes",
         {interlaced.begin(), interlaced.begin() + long(interlaced.size() / 2)}},
        {"zero width", Patched(good, 16, {0, 0, 0, 0})},
        {"huge", Patched(good, 16, {0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF})},
        {"bad checksum", Patched(good, 29, {0xDE, 0xAD})},
        {"bit depth 3", Patched(good, 24, {3})},
        {"colour type 5", Patched(good, 25, {5})},
    };
    for (const Case& c : cases) {
        ImageFile image;
        EXPECT_FALSE(ReadPng(image, c.bytes.data(), c.bytes.size())) << c.what;
        image.Unload();
        EXPECT_EQ(image.data, nullptr) << c.what;
    }
}

} // namespace
