#include "ImageTestSupport.h"

#include "display/PixelFormat.h"
#include "image/ImageFile.h"
#include "image/JpegReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace imagetest;

// Every file decodes to exactly what libjpeg's own djpeg makes of it,
// including a file cut short in the middle of its scan.
TEST(JpegReader, RealFilesMatchLibjpegsOwnDecodeAtEveryDepth) {
    struct Case {
        const char* file;
        const char* reference;
    } cases[] = {
        {"photo.jpg", "photo.ref.ppm"},
        {"progressive.jpg", "progressive.ref.ppm"},
        {"grey.jpg", "grey.ref.pgm"},
        {"truncated.jpg", "truncated.ref.ppm"},
    };
    for (const Case& c : cases) {
        LoadAtEveryDepth(c.file, [&](const ImageFile& image) {
            ExpectScreenFormat(image, ImageFile::KIND_JPEG);
            EXPECT_EQ(image.transparent, 0);
            EXPECT_EQ(CompareWithPicture(image, ReadNetpbm(Fixture(c.reference))), "");
        });
    }
}

TEST(JpegReader, GreyscaleGivesEqualComponents) {
    ScreenDepth screen(32);
    ImageFile image;
    ASSERT_TRUE(image.Load(Fixture("grey.jpg").c_str()));
    for (int i = 0; i < image.width * image.height; ++i) {
        const uint8_t* p = image.data + 3 * i;
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << "pixel " << i;
    }
}

TEST(JpegReader, LibraryErrorsFailTheLoadAndTheProgramGoesOn) {
    ScreenDepth screen(24);
    std::vector<uint8_t> good = ReadBytes(Fixture("photo.jpg"));
    size_t frame = 0; // the start-of-frame marker
    while (!(good[frame] == 0xFF && good[frame + 1] == 0xC0))
        ++frame;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"not a JPEG", {'B', 'M', 0, 0, 0, 0}},
        {"cut inside the tables", {good.begin(), good.begin() + long(frame) + 4}},
        {"12-bit samples", Patched(good, frame + 4, {12})},
        {"zero height", Patched(good, frame + 5, {0, 0})},
        // The first Huffman table follows the frame header; its code counts
        // start five bytes in and may not add up to more than 256.
        {"Huffman table with bad counts", Patched(good, frame + 19 + 5, {0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        ImageFile image;
        EXPECT_FALSE(ReadJpeg(image, c.bytes.data(), c.bytes.size())) << c.what;
    }
}

TEST(JpegReader, AMissingFileIsNeverCreated) {
    TempDir temp;
    std::string path = temp.Path("missing.jpg");
    ImageFile image;
    EXPECT_FALSE(image.Load(path.c_str()));
    struct stat info;
    EXPECT_NE(stat(path.c_str(), &info), 0);
}

} // namespace
