/*
 * Loads BMP fixtures through ImageFile and compares them with reference Netpbm pictures, then
 * checks that damaged or unsupported files fail without leaving a half-loaded image.
 * LoadAtEveryDepth runs the check once per screen depth, because 24-bit files are converted to the
 * screen's format on load while palette and 16-bit files keep their stored values. Damaged files
 * are made by patching header fields of a good file at their fixed BMP offsets and writing the
 * bytes to a temporary folder.
 */
#include "ImageTestSupport.h"

#include "display/PixelFormat.h"
#include "image/ImageFile.h"

#include <gtest/gtest.h>

namespace {

using namespace imagetest;

// Every bitmap a real encoder wrote reads back as exactly the picture it was
// given, at every screen depth: padded odd-width rows, V3 and V5 headers,
// top-down rows, palettes of 20 colours and the 5-6-5 bit-field layout.
TEST(BmpReader, RealFilesMatchTheirPicturesAtEveryDepth) {
    struct Case {
        const char* file;
        const char* picture;
        int fileBits;
    } cases[] = {
        {"rgb24-v3.bmp", "rgb.ppm", 24},      {"rgb24-v5.bmp", "rgb.ppm", 24},
        {"rgb24-topdown.bmp", "rgb.ppm", 24}, {"pal8-v3.bmp", "pal20.ppm", 8},
        {"pal8-v5.bmp", "pal20.ppm", 8},      {"rgb16-565.bmp", "rgb565.ppm", 16},
    };
    for (const Case& c : cases) {
        LoadAtEveryDepth(c.file, [&](const ImageFile& image) {
            // 24-bit files are stored at the screen's bytes per pixel, so the expected depth
            // follows the screen; 8- and 16-bit files keep the depth of the file.
            int stored = c.fileBits == 24 ? 8 * BytesPerPixel(true) : c.fileBits;
            EXPECT_EQ(image.kind, ImageFile::KIND_BMP);
            EXPECT_EQ(image.bitsPerPixel, stored);
            // Stored rows are unpadded: numBytes is exactly width times height times bytes per
            // pixel, whatever row padding the file used.
            EXPECT_EQ(image.numBytes, image.width * image.height * stored / 8);
            EXPECT_EQ(image.frameBytes, image.numBytes);
            EXPECT_EQ(image.numFrames, 1);
            // numColors reads 256 for every file here, with or without a palette.
            EXPECT_EQ(image.numColors, 256);
            EXPECT_EQ(image.transparent, 0);
            EXPECT_EQ(image.palette != nullptr, c.fileBits == 8);
            Picture picture = ReadNetpbm(Fixture(c.picture));
            if (c.fileBits != 16) {
                EXPECT_EQ(CompareWithPicture(image, picture), "");
                return;
            }
            // The file's words are kept as they are, whatever the screen.
            auto* words = reinterpret_cast<const uint16_t*>(image.data);
            for (size_t i = 0; i < picture.rgb.size() / 3; ++i) {
                const uint8_t* p = &picture.rgb[3 * i];
                ASSERT_EQ(words[i], PackRGB565(p[0], p[1], p[2])) << "pixel " << i;
            }
        });
    }
}

TEST(BmpReader, PaletteEntriesAreRedGreenBlueAndFlagsFour) {
    ImageFile image;
    ASSERT_TRUE(image.Load(Fixture("pal8-v5.bmp").c_str()));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(image.palette[4 * i + 3], 4) << "entry " << i;
    // Pixel (0, 0) of the picture is its colour 0: red 0, green 255, blue 0.
    const uint8_t* first = image.palette + 4 * image.data[0];
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 255);
    EXPECT_EQ(first[2], 0);
}

TEST(BmpReader, UnsupportedOrDamagedFilesFail) {
    ScreenDepth screen(32);
    TempDir temp;
    std::vector<uint8_t> good = ReadBytes(Fixture("rgb24-v3.bmp"));
    // The patched fields sit at the standard BMP offsets: 10 is the pixel array offset, 14 the
    // information header size, 18 and 22 the width and height, and 28 the bits per pixel. The
    // headers end at 14 + 40 = 54, so an offset of 53 would read the last header byte as a pixel.
    // A height of -2^31 has no positive counterpart to take for a top-down file.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"not BM", Patched(good, 0, {'B', 'A'})},
        {"1 bit", Patched(good, 28, {1, 0})},
        {"4 bits", Patched(good, 28, {4, 0})},
        {"last row one byte short", {good.begin(), good.end() - 4}},
        {"pixel array offset past the end", Patched(good, 10, {0xFF, 0xFF, 0, 0})},
        // Offsets inside the headers would show header bytes as pixels.
        {"pixel array offset 0", Patched(good, 10, {0, 0, 0, 0})},
        {"pixel array offset inside the information header", Patched(good, 10, {40, 0, 0, 0})},
        {"pixel array offset one byte before the end of the headers",
         Patched(good, 10, {53, 0, 0, 0})},
        {"header size beyond the file", Patched(good, 14, {0xFF, 0xFF, 0, 0})},
        {"header smaller than 40 bytes", Patched(good, 14, {12, 0, 0, 0})},
        {"zero width", Patched(good, 18, {0, 0, 0, 0})},
        {"zero height", Patched(good, 22, {0, 0, 0, 0})},
        {"height of -2^31", Patched(good, 22, {0, 0, 0, 0x80})},
        {"only the file header", {good.begin(), good.begin() + 14}},
        {"RLE compressed", ReadBytes(Fixture("pal8-rle.bmp"))},
        {"32 bits", ReadBytes(Fixture("rgb32.bmp"))},
    };
    for (const Case& c : cases) {
        std::string path = temp.Path("bad.bmp");
        WriteBytes(path, c.bytes);
        ImageFile image;
        // A failed load must leave kind and numFrames at 0, so the image cannot pass for a loaded
        // one.
        EXPECT_FALSE(image.Load(path.c_str())) << c.what;
        EXPECT_EQ(image.kind, 0) << c.what;
        EXPECT_EQ(image.numFrames, 0) << c.what;
    }
}

TEST(BmpReader, ImageSizeZeroIsComputedFromTheHeader) {
    TempDir temp;
    std::vector<uint8_t> bytes = ReadBytes(Fixture("pal8-v3.bmp"));
    // Bytes 34 to 37 hold the image size field. It may be zero, and the size then comes from
    // width, height and depth: 35 bytes of indices.
    std::fill(bytes.begin() + 34, bytes.begin() + 38, 0);
    WriteBytes(temp.Path("size0.bmp"), bytes);
    ImageFile image;
    ASSERT_TRUE(image.Load(temp.Path("size0.bmp").c_str()));
    EXPECT_EQ(image.numBytes, 7 * 5);
    EXPECT_EQ(CompareWithPicture(image, ReadNetpbm(Fixture("pal20.ppm"))), "");
}

TEST(BmpReader, TwentyFourBitFilesNeedAScreenFormat) {
    // Depth 0 leaves no screen format, so 24-bit pixels have nothing to convert to, while palette
    // indices load unchanged.
    ScreenDepth noScreen(0);
    ImageFile image;
    EXPECT_FALSE(image.Load(Fixture("rgb24-v3.bmp").c_str()));
    EXPECT_TRUE(image.Load(Fixture("pal8-v3.bmp").c_str())) << "indices need no screen format";
}

} // namespace
