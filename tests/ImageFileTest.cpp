/*
 * Checks how ImageFile picks a reader, loads, resets, refuses and cuts pictures, using the
 * fixtures and helpers from ImageTestSupport. Each test that depends on the screen format holds a
 * ScreenDepth for its whole body, because loaded pixels are stored in the format selected at load
 * time. Files the tests make themselves go into a TempDir that is removed when the test ends. The
 * one test that changes the static ImageFile::maxPixels puts the saved value back before it
 * returns.
 */
#include "ImageTestSupport.h"
#include "NonRegularFiles.h"

#include "display/PixelFormat.h"
#include "image/BmpReader.h"
#include "image/GifReader.h"
#include "image/ImageFile.h"
#include "image/JpegReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace imagetest;

// The reader is chosen by the extension alone, with case ignored: a BMP renamed to .png or given
// no extension gets KIND_NONE. A missing .gif also ends as KIND_NONE. fileName keeps the full path
// in every case.
TEST(ImageFile, TheExtensionChoosesTheReader) {
    ScreenDepth screen(32);
    TempDir temp;
    std::filesystem::copy_file(Fixture("pal8-v3.bmp"), temp.Path("UPPER.BMP"));
    std::filesystem::copy_file(Fixture("pal8-v3.bmp"), temp.Path("picture.png"));
    std::filesystem::copy_file(Fixture("pal8-v3.bmp"), temp.Path("nodot"));
    std::filesystem::copy_file(Fixture("photo.jpg"), temp.Path("photo.JPEG"));
    struct Case {
        std::string name;
        int16_t kind;
    } cases[] = {
        {"UPPER.BMP", ImageFile::KIND_BMP},    {"photo.JPEG", ImageFile::KIND_JPEG},
        {"picture.png", ImageFile::KIND_NONE}, {"nodot", ImageFile::KIND_NONE},
        {"missing.gif", ImageFile::KIND_NONE},
    };
    for (const Case& c : cases) {
        ImageFile image(temp.Path(c.name).c_str());
        EXPECT_EQ(image.kind, c.kind) << c.name;
        EXPECT_STREQ(image.fileName.CStr(), temp.Path(c.name).c_str());
    }
    // A directory whose name ends in .gif has the right extension, yet Load must still fail.
    ImageFile directory;
    std::filesystem::create_directory(temp.Path("folder.gif"));
    EXPECT_FALSE(directory.Load(temp.Path("folder.gif").c_str())) << "a directory is no image";
}

// A second Load on the same object starts from scratch: the GIF's transparent index 200 does not
// carry over to the BMP. A failed load leaves kind, frames, palette and data all cleared.
TEST(ImageFile, LoadStartsOverAndUnloadReleasesEverything) {
    ScreenDepth screen(16);
    ImageFile image;
    ASSERT_TRUE(image.Load(Fixture("transparent.gif").c_str()));
    EXPECT_EQ(image.transparent, 200);
    ASSERT_TRUE(image.Load(Fixture("pal8-v3.bmp").c_str()));
    EXPECT_EQ(image.transparent, 0);
    EXPECT_NE(image.palette, nullptr);
    EXPECT_FALSE(image.Load(Fixture("missing.bmp").c_str()));
    EXPECT_EQ(image.kind, 0);
    EXPECT_EQ(image.numFrames, 0);
    EXPECT_EQ(image.palette, nullptr);
    EXPECT_EQ(image.data, nullptr);

    ASSERT_TRUE(image.Load(Fixture("pal8-v3.bmp").c_str()));
    // Unload reports whether anything was released, so a second call returns false.
    EXPECT_TRUE(image.Unload());
    EXPECT_EQ(image.kind, 0);
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.palette, nullptr);
    EXPECT_TRUE(image.fileName.IsEmpty());
    EXPECT_FALSE(image.Unload()) << "nothing left to release";
}

// rgb24-v3.bmp is 7 x 5 = 35 pixels, so a limit of 34 refuses it and 35 accepts it: the limit is
// inclusive. Restore the static afterwards so the other tests see the default.
TEST(ImageFile, PicturesBeyondTheSizeLimitAreRefused) {
    ScreenDepth screen(24);
    int64_t saved = ImageFile::maxPixels;
    ImageFile::maxPixels = 7 * 5 - 1;
    ImageFile image;
    EXPECT_FALSE(image.Load(Fixture("rgb24-v3.bmp").c_str()));
    ImageFile::maxPixels = 7 * 5;
    EXPECT_TRUE(image.Load(Fixture("rgb24-v3.bmp").c_str()));
    ImageFile::maxPixels = saved;
}

// 0xFF8040 is R 0xFF, G 0x80, B 0x40. At 565 this packs to (31 << 11) | (32 << 5) | 8 = 0xFC08,
// and at 555 to (31 << 10) | (16 << 5) | 8 = 0x7E08. Both are stored low byte first. At 24 and 32
// bits the expected row holds three bytes per pixel, blue first.
TEST(ImageFile, StoreRowPacksIntoTheScreensStoredFormat) {
    const uint32_t row[2] = {0xFF8040, 0x0000FF};
    struct Case {
        int depth;
        std::vector<uint8_t> stored;
    } cases[] = {
        {15, {0x08, 0x7E, 0x1F, 0x00}}, // 0x7E08, 0x001F
        {16, {0x08, 0xFC, 0x1F, 0x00}}, // 0xFC08, 0x001F
        {24, {0x40, 0x80, 0xFF, 0xFF, 0x00, 0x00}},
        {32, {0x40, 0x80, 0xFF, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        ScreenDepth screen(c.depth);
        ImageFile image;
        MakeImage(image, 2, 2, 8 * BytesPerPixel(true));
        std::vector<uint8_t> before(image.data, image.data + image.numBytes);
        // Rows -1 and 2 fall outside a 2-row image, so every byte must stay as it was.
        image.StoreRow(-1, row);
        image.StoreRow(2, row);
        EXPECT_EQ(std::vector<uint8_t>(image.data, image.data + image.numBytes), before)
            << "rows outside the image are ignored";
        image.StoreRow(1, row);
        // The expected bytes of one row double as the row stride used to find row 1.
        size_t rowBytes = c.stored.size();
        EXPECT_EQ(std::vector<uint8_t>(image.data + rowBytes, image.data + 2 * rowBytes), c.stored)
            << c.depth;
    }
}

// A 2 x 3 image at 16 bits has 4-byte rows filled with 0 ... 11, so the flip gives rows 8 ... 11,
// 4 ... 7, 0 ... 3. With nothing loaded the flip returns false.
TEST(ImageFile, FlipVerticalReversesTheRows) {
    ImageFile image;
    MakeImage(image, 2, 3, 16);
    ASSERT_TRUE(image.FlipVertical());
    const uint8_t expected[] = {8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3};
    EXPECT_EQ(std::memcmp(image.data, expected, sizeof expected), 0);
    ImageFile empty;
    EXPECT_FALSE(empty.FlipVertical());
}

// 256 frames in 16 columns make a 16 x 16 grid of 16-pixel cells. Each cell has a one-pixel
// border, so the sheet needs 16 * 16 + 17 = 273 pixels each way. A refused cut leaves the sheet as
// one frame at its full width.
TEST(ImageFile, CutFramesNeedsTheWholeGridOnTheSheet) {
    struct Case {
        int sheet;
        bool fits;
    } cases[] = {{273, true}, {272, false}};
    for (const Case& c : cases) {
        ImageFile image;
        MakeImage(image, c.sheet, c.sheet, 8);
        EXPECT_EQ(image.CutFrames(16, 16, 256, 16, true), c.fits) << c.sheet;
        EXPECT_EQ(image.numFrames, c.fits ? 256 : 1);
        EXPECT_EQ(image.width, c.fits ? 16 : c.sheet);
        EXPECT_FALSE(image.CutFrames(16, 16, 256, 16, true)) << "already cut, or still too small";
    }
    ImageFile image;
    MakeImage(image, 64, 64, 8);
    // A zero or negative cell size, frame count or column count is refused.
    for (int bad : {0, -1}) {
        EXPECT_FALSE(image.CutFrames(bad, 16, 1, 1, false));
        EXPECT_FALSE(image.CutFrames(16, bad, 1, 1, false));
        EXPECT_FALSE(image.CutFrames(16, 16, bad, 1, false));
        EXPECT_FALSE(image.CutFrames(16, 16, 1, bad, false));
    }
    EXPECT_FALSE(ImageFile().CutFrames(1, 1, 1, 1, false)) << "nothing loaded";
}

TEST(ImageFile, CutFramesTakesCellsLeftToRightTopToBottom) {
    // Cells 6 high: one row fits a 13-row sheet (6 + 2 borders), two do not,
    // and a fifth frame in 4 columns needs the second row.
    ImageFile image;
    MakeImage(image, 13, 13, 24);
    // Four 2-wide cells fit in 1 + 4 * 3 = 13 columns. A fifth frame needs a second row of 6-high
    // cells, which takes 1 + 6 + 1 + 6 + 1 = 15 rows, more than 13.
    EXPECT_FALSE(image.CutFrames(2, 6, 5, 4, true));
    EXPECT_TRUE(image.CutFrames(2, 6, 4, 4, true));
    MakeImage(image, 13, 13, 24);
    ASSERT_TRUE(image.CutFrames(2, 2, 5, 4, true));
    ASSERT_EQ(image.numFrames, 5);
    ASSERT_EQ(image.frameBytes, 2 * 2 * 3);
    EXPECT_EQ(image.numBytes, 13 * 13 * 3) << "the size as loaded";
    // Cells are 2 x 2 with a one-pixel border, so column c starts at 1 + 3c and row r at 1 + 3r.
    // Frame 4 is column 0 of row 1: left 1, top 4. MakeImage fills byte i with i mod 256, so each
    // cell row starts at ((top + r) * 13 + left) * 3 and counts up. Frames are packed one after
    // another, 12 bytes each, with 6-byte rows.
    for (int frame = 0; frame < 5; ++frame) {
        int left = 1 + (frame % 4) * 3;
        int top = 1 + (frame / 4) * 3;
        for (int r = 0; r < 2; ++r) {
            uint8_t first = uint8_t(((top + r) * 13 + left) * 3);
            const uint8_t* row = image.data + frame * image.frameBytes + r * 6;
            for (int b = 0; b < 6; ++b)
                ASSERT_EQ(row[b], uint8_t(first + b)) << "frame " << frame << " row " << r;
        }
    }
    // A copy holds exactly the cut frames (fewer bytes than numBytes).
    ImageFile copy(image);
    ASSERT_NE(copy.data, nullptr);
    EXPECT_EQ(std::memcmp(copy.data, image.data, 5 * 12), 0);
    EXPECT_EQ(copy.numFrames, 5);
}

// A copy gets its own buffers. Palette entry 5 is {5, 250, 2, 4} and data byte 5 is 5, and both
// must survive the original's Unload and a further assignment.
TEST(ImageFile, CopiesOwnTheirPixelsAndPalette) {
    ImageFile image;
    MakeImage(image, 3, 2, 8);
    ImageFile copy(image);
    ASSERT_NE(copy.data, image.data);
    ASSERT_NE(copy.palette, image.palette);
    EXPECT_EQ(std::memcmp(copy.data, image.data, 6), 0);
    EXPECT_EQ(std::memcmp(copy.palette, image.palette, 1024), 0);
    image.Unload();
    ImageFile assigned;
    assigned = copy;
    EXPECT_EQ(assigned.palette[4 * 5 + 1], 250);
    EXPECT_EQ(assigned.data[5], 5);
}

// A named pipe used to hang the load for ever; every reader must refuse what
// is not a regular file before reading, and an empty file as a broken one.
TEST(ImageFile, FilesThatAreNoRegularFilesFailAtOnce) {
    ScreenDepth screen(32);
    TempDir temp;
    for (const char* extension : {".bmp", ".gif", ".jpg"}) {
        // extension + 1 skips the dot, so each format gets its own folder named bmp, gif or jpg.
        std::string folder = temp.Path(extension + 1);
        std::filesystem::create_directory(folder);
        for (const NonRegularFile& file : MakeNonRegularFiles(folder, extension)) {
            SCOPED_TRACE(file.what + " as " + extension);
            ImageFile image;
            EXPECT_FALSE(image.Load(file.path.c_str()));
            EXPECT_EQ(image.kind, 0);
            EXPECT_EQ(image.data, nullptr);
        }
    }
}

// Each format finds the picture's size in the first bytes of the file, so a
// load refuses a huge picture before reading (or allocating) its pixels.
TEST(ImageFile, PictureSizesAreFoundInTheHeaderBytes) {
    // headerBytes 0 means only that the size is found before the end of the file. For a BMP the
    // width and height take bytes 18 ... 25 of the header, so 26 bytes is the shortest prefix.
    ScreenDepth screen(32);
    struct Case {
        const char* file;
        bool (*peek)(const uint8_t*, size_t, int64_t&);
        size_t headerBytes; // enough to reach the size
        int64_t pixels;
    } cases[] = {
        {"rgb24-v3.bmp", PeekBmpSize, 26, 7 * 5}, {"rgb24-topdown.bmp", PeekBmpSize, 26, 7 * 5},
        {"sixteen.gif", PeekGifSize, 0, 0},       {"animated.gif", PeekGifSize, 0, 0},
        {"photo.jpg", PeekJpegSize, 0, 0},        {"progressive.jpg", PeekJpegSize, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<uint8_t> bytes = ReadBytes(Fixture(c.file));
        ImageFile image;
        ASSERT_TRUE(image.Load(Fixture(c.file).c_str()));
        int64_t pixels = -1;
        ASSERT_TRUE(c.peek(bytes.data(), bytes.size(), pixels));
        EXPECT_EQ(pixels, int64_t(image.width) * image.height);
        // The shortest prefix that holds the size ends before the pixel data.
        size_t shortest = 1;
        while (shortest < bytes.size() && !c.peek(bytes.data(), shortest, pixels))
            ++shortest;
        EXPECT_LT(shortest, bytes.size());
        if (c.headerBytes) {
            EXPECT_EQ(shortest, c.headerBytes);
        }
    }
    // No bytes at all, a bare six-byte GIF signature and a two-byte JPEG start hold no size.
    int64_t pixels = 0;
    EXPECT_FALSE(PeekBmpSize(nullptr, 0, pixels));
    EXPECT_FALSE(PeekGifSize(reinterpret_cast<const uint8_t*>("GIF89a"), 6, pixels));
    EXPECT_FALSE(PeekJpegSize(reinterpret_cast<const uint8_t*>("\xFF\xD8"), 2, pixels));
}

// A 9000 x 8000 bitmap whose pixels would take 216 MB: refused from its header
// by the size limit. The file is sparse, so the test writes almost nothing.
TEST(ImageFile, OversizedPicturesAreRefused) {
    ScreenDepth screen(32);
    TempDir temp;
    // Keep only the 54 header bytes, then write the new width and height at offset 18.
    std::vector<uint8_t> header = ReadBytes(Fixture("rgb24-v3.bmp"));
    header.resize(54);
    header = Patched(header, 18, {0x28, 0x23, 0, 0, 0x40, 0x1F, 0, 0});
    std::string path = temp.Path("huge.bmp");
    WriteBytes(path, header);
    // Each 24-bit row of 9000 pixels is 27000 bytes, already a multiple of 4. Extending the file
    // with truncate gives it the full length without writing any pixels.
    ASSERT_EQ(truncate(path.c_str(), off_t(54) + off_t(27000) * 8000), 0);
    ImageFile image;
    EXPECT_FALSE(image.Load(path.c_str()));
    EXPECT_EQ(image.data, nullptr);
}

} // namespace
