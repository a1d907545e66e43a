/*
 * Checks the TGA reader against real files and broken ones. Fixture files, plain and run-length
 * encoded, must decode to Pillow's reference pictures at each screen depth. A hand-built
 * run-length file must decode runs that carry across rows. Truncated or byte-patched copies of the
 * fixtures must make ReadTga return false.
 */
#include "ImageTestSupport.h"

#include "image/ImageFile.h"
#include "image/TgaReader.h"

#include <gtest/gtest.h>

namespace {

using namespace imagetest;

// Pillow's and ImageMagick's files, plain and run-length encoded, either row
// order, decode to what Pillow makes of them.
TEST(TgaReader, RealFilesMatchPillowsDecodeAtEveryDepth) {
    // Each name must also have a "<name>.ref.ppm" fixture, which holds the picture the decode is
    // compared with.
    const char* files[] = {
        "rgb24.tga",           "rgb24-rle.tga",     "rgb24-topdown.tga", "rgb24-mirrored.tga",
        "rgb32.tga",           "rgb32-rle.tga",     "rgb32-topdown.tga", "grey8.tga",
        "grey8-rle.tga",       "grey8-topdown.tga", "mapped8.tga",       "mapped8-rle.tga",
        "mapped8-topdown.tga", "runs24.tga",        "runs24-rle.tga",    "runs24-topdown.tga",
        "photo-rle.tga",       "photo-mapped.tga",  "rgb16.tga",
    };
    for (const char* file : files) {
        LoadAtEveryDepth(file, [&](const ImageFile& image) {
            ExpectScreenFormat(image, ImageFile::KIND_TGA);
            // CompareWithPicture returns an empty string on a match, so any mismatch shows up in
            // the failure as its text.
            EXPECT_EQ(CompareWithPicture(image, ReadNetpbm(Fixture(file) + ".ref.ppm")), "");
        });
    }
}

// A run packet may carry on from one row into the next.
TEST(TgaReader, RunsMayCrossRows) {
    ScreenDepth screen(24);
    std::vector<uint8_t> file = {0, 0, 11, 0, 0, 0, 0,    0,    0, 0,    0,
                                 0, 3, 0,  2, 0, 8, 0x20, 0x84, 9, 0x80, 200};
    ImageFile image;
    ASSERT_TRUE(ReadTga(image, file.data(), file.size()));
    // The image is 3 pixels wide and pixels are read row by row, so the first run of five 9s fills
    // all of row 0 and the first two pixels of row 1. Only the first channel is checked.
    const int expected[6] = {9, 9, 9, 9, 9, 200};
    for (int i = 0; i < 6; ++i) {
        int rgb[3];
        StoredPixel(image, i % 3, i / 3, rgb);
        EXPECT_EQ(rgb[0], expected[i]) << "pixel " << i;
    }
}

TEST(TgaReader, DamagedOrUnsupportedFilesFail) {
    ScreenDepth screen(16);
    // Whole fixtures, read as bytes so that cases can cut them short or overwrite single bytes.
    std::vector<uint8_t> plain = ReadBytes(Fixture("rgb24.tga"));
    std::vector<uint8_t> packed = ReadBytes(Fixture("rgb24-rle.tga"));
    std::vector<uint8_t> mapped = ReadBytes(Fixture("mapped8.tga"));
    // "Pixels cut short" ends one byte before the 18-byte header, the image ID (its length is byte
    // 0) and 7 × 5 × 3 = 105 pixel bytes. The cut therefore lands inside the pixel data.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"header only", {plain.begin(), plain.begin() + 18}},
        {"pixels cut short", {plain.begin(), plain.begin() + 18 + plain[0] + 7 * 5 * 3 - 1}},
        {"run-length data cut short", {packed.begin(), packed.begin() + long(packed.size() / 2)}},
        {"colour map cut short", {mapped.begin(), mapped.begin() + 100}},
        // Found by fuzzing: an image ID longer than the whole file.
        {"image ID past the end", Patched({mapped.begin(), mapped.begin() + 34}, 0, {0xF8})},
        {"zero width", Patched(plain, 12, {0, 0})},
        {"huge", Patched(plain, 12, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"image type 0 (no picture)", Patched(plain, 2, {0})},
        {"image type 32 (Huffman)", Patched(plain, 2, {32})},
        {"12 bits per pixel", Patched(plain, 16, {12})},
        {"mapped without a colour map", Patched(mapped, 1, {0})},
        {"interleaved rows", Patched(plain, 17, {0x40})},
    };
    // Each case gets a fresh ImageFile, and a case that is read successfully is reported by its
    // name.
    for (const Case& c : cases) {
        ImageFile image;
        EXPECT_FALSE(ReadTga(image, c.bytes.data(), c.bytes.size())) << c.what;
    }
}

} // namespace
