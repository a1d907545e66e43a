/*
 * Tests ReadGif in two ways. Fixture files are compared with reference Netpbm pictures at every
 * screen depth. Small files are assembled by GifBuilder from hand-chosen LZW code streams, to pin
 * the decoding of tricky codes, the walking of extensions, transparency, and failure on broken
 * streams or damaged containers. Decode reads each built file at a 24-bit depth and turns its
 * pixels into 0x00RRGGBB values for comparison.
 */
#include "ImageTestSupport.h"

#include "display/PixelFormat.h"
#include "image/GifReader.h"
#include "image/ImageFile.h"

#include <gtest/gtest.h>

namespace {

using namespace imagetest;

TEST(GifReader, RealFilesMatchTheirPicturesAtEveryDepth) {
    struct Case {
        const char* file;
        const char* picture;
        int32_t transparent;
    } cases[] = {
        {"two.gif", "two.ppm", -1},
        {"sixteen.gif", "sixteen.ppm", -1},
        {"colors256.gif", "colors256.ppm", -1},
        {"transparent.gif", "colors256.ppm", 200},
        // Rows are stored in picture order, not in the order they were sent.
        {"interlaced.gif", "interlaced.ppm", -1},
        // A loop extension and a comment longer than one sub-block come
        // before the first frame; only the first frame is read.
        {"animated.gif", "frame0.ppm", -1},
    };
    for (const Case& c : cases) {
        LoadAtEveryDepth(c.file, [&](const ImageFile& image) {
            ExpectScreenFormat(image, ImageFile::KIND_GIF);
            EXPECT_EQ(image.transparent, c.transparent);
            EXPECT_EQ(CompareWithPicture(image, ReadNetpbm(Fixture(c.picture))), "");
        });
    }
}

const uint8_t TWO_COLORS[] = {10, 20, 30, 40, 50, 60};

// Builds GIF files around hand-written LZW code streams.
struct GifBuilder {
    int width = 4;
    int height = 1;
    int minCodeSize = 2;
    std::vector<uint8_t> colors{std::begin(TWO_COLORS), std::end(TWO_COLORS)};
    std::vector<uint8_t> beforeImage;       // extensions
    std::vector<std::pair<int, int>> codes; // (code, bits)
    std::vector<uint8_t> subBlockSizes;     // default: one block
    bool terminate = true;

    std::vector<uint8_t> Bytes() const {
        int sizeCode = 0;
        // Finds the smallest size code whose table, 6 << code bytes, holds the colours. Two
        // colours (6 bytes) give 0, and four colours (12 bytes) give 1.
        while ((size_t(6) << sizeCode) < colors.size())
            ++sizeCode;
        // The logical screen is always 1 by 1. Only the image descriptor below carries the frame's
        // width and height.
        std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
        out.push_back(uint8_t(0x80 | sizeCode));
        out.push_back(0);
        out.push_back(0);
        out.insert(out.end(), colors.begin(), colors.end());
        out.insert(out.end(), beforeImage.begin(), beforeImage.end());
        // The image descriptor sits at origin 0, 0 and has no local colour table. Width and height
        // are written low byte first.
        out.insert(out.end(), {0x2C, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8),
                               uint8_t(height), uint8_t(height >> 8), 0});
        out.push_back(uint8_t(minCodeSize));
        std::vector<uint8_t> packed;
        uint32_t bits = 0, count = 0;
        // Codes are packed least significant bit first. For example, 4/3, 0/3 and 1/3 build 4 + (1
        // << 6) = 0x44 over 9 bits, and byte 0x44 goes out with one bit left over.
        for (auto [code, size] : codes) {
            bits |= uint32_t(code) << count;
            count += uint32_t(size);
            for (; count >= 8; count -= 8, bits >>= 8)
                packed.push_back(uint8_t(bits));
        }
        if (count > 0)
            packed.push_back(uint8_t(bits));
        // By default all the data goes into one sub-block. Explicit sizes can split it, or put a
        // terminating 0 in the middle of it.
        std::vector<uint8_t> sizes = subBlockSizes;
        if (sizes.empty())
            sizes.push_back(uint8_t(packed.size()));
        size_t at = 0;
        for (uint8_t size : sizes) {
            out.push_back(size);
            for (int i = 0; i < size && at < packed.size(); ++i)
                out.push_back(packed[at++]);
        }
        // Without the terminator the trailer follows the data directly.
        if (terminate)
            out.push_back(0);
        out.push_back(0x3B);
        return out;
    }
};

struct Decoded {
    bool ok;
    std::vector<uint32_t> pixels; // 0x00RRGGBB per pixel
    int32_t transparent;
};

Decoded Decode(const GifBuilder& gif) {
    ScreenDepth screen(24);
    std::vector<uint8_t> bytes = gif.Bytes();
    ImageFile image;
    // A braced initializer is evaluated left to right, so image.transparent is read after ReadGif
    // has set it.
    Decoded result{ReadGif(image, bytes.data(), bytes.size()), {}, image.transparent};
    for (int i = 0; result.ok && i < image.width * image.height; ++i) {
        const uint8_t* p = image.data + 3 * i;
        // The pixel's bytes are taken in blue, green, red order. Colour entry 10, 20, 30 therefore
        // becomes 0x0A141E, which is C0.
        result.pixels.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
    return result;
}

constexpr uint32_t C0 = 0x0A141E; // colour 0 of the builder's table
constexpr uint32_t C1 = 0x28323C; // colour 1

TEST(GifReader, DecodesHandWrittenCodeStreams) {
    // Two colours: minimum code size 2, clear 4, end 5, codes of 3 bits at first.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> codes;
        int width;
        std::vector<uint32_t> expected;
    } cases[] = {
        // After two strings are defined the next slot is 8 and codes grow to 4 bits.
        {"plain indices", {{4, 3}, {0, 3}, {1, 3}, {1, 3}, {0, 4}, {5, 4}}, 4, {C0, C1, C1, C0}},
        // Code 6 is defined by reading it: the previous string plus its own first byte.
        {"code equal to the next slot", {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, 3, {C1, C1, C1}},
        {"first code after a clear not yet defined reads 0",
         {{4, 3}, {7, 3}, {1, 3}, {5, 3}},
         2,
         {C0, C1}},
        // Index 3 lies beyond the two-entry table: black, never outside it.
        {"index beyond the colour table", {{4, 3}, {3, 3}, {1, 3}, {5, 3}}, 2, {0, C1}},
        {"more indices than the frame holds",
         {{4, 3}, {1, 3}, {1, 3}, {1, 3}, {5, 4}},
         2,
         {C1, C1}},
        {"end code before the frame is full", {{4, 3}, {1, 3}, {5, 3}}, 3, {C1, C0, C0}},
        {"stream without a leading clear code",
         {{1, 3}, {0, 3}, {6, 3}, {5, 4}},
         4,
         {C1, C0, C1, C0}},
        {"strings of defined codes",
         {{4, 3}, {0, 3}, {1, 3}, {6, 3}, {7, 4}, {5, 4}},
         6,
         {C0, C1, C0, C1, C1, C0}},
        {"clear codes in the middle",
         {{4, 3}, {1, 3}, {4, 3}, {4, 3}, {0, 3}, {5, 3}},
         2,
         {C1, C0}},
    };
    for (const Case& c : cases) {
        GifBuilder gif;
        gif.codes = c.codes;
        // The frame has a single row, so the width is the number of pixels the stream must fill.
        gif.width = c.width;
        Decoded decoded = Decode(gif);
        ASSERT_TRUE(decoded.ok) << c.what;
        EXPECT_EQ(decoded.pixels, c.expected) << c.what;
    }
}

TEST(GifReader, IndicesAfterAnEarlyEndCodeAreAllZero) {
    // Four colours, so indices 1, 2 and 3 are told apart from 0. Code 6 ("1 2")
    // is copied from earlier output; nothing copied beyond it may stay.
    GifBuilder gif;
    gif.colors = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    gif.width = 10;
    // Clear, then 1, 2, 3, which defines 6 = "1 2" and 7 = "2 3". Next comes 6, read at 4 bits
    // because the next slot is 8, and then end. Output: 1 2 3 1 2, followed by five zeros.
    gif.codes = {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {6, 4}, {5, 4}};
    Decoded decoded = Decode(gif);
    ASSERT_TRUE(decoded.ok);
    const uint32_t c0 = 0x0A141E, c1 = 0x28323C, c2 = 0x46505A, c3 = 0x646E78;
    EXPECT_EQ(decoded.pixels, (std::vector<uint32_t>{c1, c2, c3, c1, c2, c0, c0, c0, c0, c0}));
}

TEST(GifReader, BrokenStreamsFail) {
    GifBuilder undefined;
    undefined.codes = {{4, 3}, {1, 3}, {7, 3}, {5, 3}}; // 7 is beyond the next slot (6)
    GifBuilder noEndCode;
    noEndCode.codes = {{4, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 3}};
    noEndCode.terminate = false;
    // The terminator comes before the end code.
    GifBuilder emptyBlockFirst;
    emptyBlockFirst.codes = {{4, 3}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {5, 3}};
    // One byte of data, then a 0 that ends the data before the end code arrives.
    emptyBlockFirst.subBlockSizes = {1, 0, 1};
    GifBuilder tooSmall;
    // A minimum code size of 1 or of 10 is refused even though the rest of the file is well
    // formed.
    tooSmall.minCodeSize = 1;
    GifBuilder tooLarge;
    tooLarge.minCodeSize = 10;
    GifBuilder empty;
    empty.width = 0;
    empty.codes = {{4, 3}, {5, 3}};
    struct Case {
        const char* what;
        GifBuilder gif;
    } cases[] = {
        {"code beyond the next slot", undefined},
        {"no end code", noEndCode},
        {"empty sub-block before the end code", emptyBlockFirst},
        {"minimum code size 1", tooSmall},
        {"minimum code size 10", tooLarge},
        {"zero width", empty},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Decode(c.gif).ok) << c.what;
}

TEST(GifReader, ExtensionsAreWalkedToTheirTerminator) {
    GifBuilder gif;
    gif.codes = {{4, 3}, {1, 3}, {0, 3}, {5, 3}};
    gif.width = 2;
    // The graphics control extension has its transparency flag set and index 200.
    std::vector<uint8_t> control = {0x21, 0xF9, 4, 1, 0, 0, 200, 0};
    std::vector<uint8_t> comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 0x2C, 0x21, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> extensions;
        int32_t transparent;
    } cases[] = {
        {"transparent index 200", control, 200},
        {"transparency flag clear", {0x21, 0xF9, 4, 0, 0, 0, 200, 0}, -1},
        // The second sub-block starts with bytes that look like block introducers.
        {"comment of two sub-blocks, then the control", {}, 200},
    };
    // The comment comes before the control extension, so the transparent index is found only if
    // the comment's sub-blocks are skipped correctly.
    cases[2].extensions = comment;
    cases[2].extensions.insert(cases[2].extensions.end(), control.begin(), control.end());
    for (const Case& c : cases) {
        gif.beforeImage = c.extensions;
        Decoded decoded = Decode(gif);
        ASSERT_TRUE(decoded.ok) << c.what;
        EXPECT_EQ(decoded.transparent, c.transparent) << c.what;
        EXPECT_EQ(decoded.pixels, (std::vector<uint32_t>{C1, C0})) << c.what;
    }
}

TEST(GifReader, DamagedContainersFail) {
    std::vector<uint8_t> good = ReadBytes(Fixture("sixteen.gif"));
    // Keeps the file up to the end of its colour table and adds only a trailer, so no image
    // follows.
    std::vector<uint8_t> trailerOnly(good.begin(), good.begin() + 13 + 48);
    trailerOnly.push_back(0x3B);
    std::vector<uint8_t> noTable = {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0,    0,    0x2C,
                                    0,   0,   0,   0,   1,   0,   1, 0, 0, 2, 2, 0x4C, 0x01, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"version 88a", Patched(good, 3, {'8', '8', 'a'})},
        {"short header", {good.begin(), good.begin() + 12}},
        {"short colour table", {good.begin(), good.begin() + 40}},
        {"only a trailer after the colour table", trailerOnly},
        {"no colour table at all", noTable},
        {"data cut short", {good.begin(), good.end() - 20}},
    };
    // The screen depth stays at 24 bits for the whole loop, so every failure comes from the
    // container and not from the depth.
    ScreenDepth screen(24);
    for (const Case& c : cases) {
        ImageFile image;
        EXPECT_FALSE(ReadGif(image, c.bytes.data(), c.bytes.size())) << c.what;
    }
}

} // namespace
