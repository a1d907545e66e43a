/*
 * Shared helpers for the image tests: fixture paths, raw byte read, write and patch, Netpbm
 * reference pictures, and synthetic ImageFile contents. CompareWithPicture reads each pixel back
 * from the layout the image was stored in. It first reduces the reference colour to what 16-bit
 * storage can keep, so the two colours can be compared exactly. ScreenDepth selects a screen pixel
 * format for its lifetime, and TempDir removes its directory on destruction.
 */
#include "ImageTestSupport.h"

#include "display/Display.h"
#include "display/PixelFormat.h"
#include "image/ImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace imagetest {

std::string Fixture(const std::string& name) {
    return std::string(TARNWICK_TEST_DATA) + "/images/" + name;
}

// If the file cannot be opened the stream yields no characters, so the result is empty.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The replacement must fit inside bytes from at onward; the copy is changed and returned.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at,
                             const std::vector<uint8_t>& replacement) {
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + long(at));
    return bytes;
}

Picture ReadNetpbm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maxValue;
    // Consumes the single whitespace byte after the maximum value, so the binary samples start
    // next.
    in.get();
    size_t pixels = size_t(picture.width) * size_t(picture.height);
    // P6 holds three bytes per pixel. Any other magic is read as one grey byte per pixel and
    // widened to RGB.
    std::vector<uint8_t> raw(pixels * (magic == "P6" ? 3 : 1));
    in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(raw.size()));
    if (magic == "P6") {
        picture.rgb = raw;
    } else {
        for (uint8_t grey : raw)
            picture.rgb.insert(picture.rgb.end(), {grey, grey, grey});
    }
    return picture;
}

// One byte per pixel is a palette index into 4-byte entries, and two bytes are 555 or 565, chosen
// by the current screen depth. Wider pixels keep blue, green and red in their first three bytes.
void StoredPixel(const ImageFile& image, int x, int y, int rgb[3]) {
    int bytes = image.bitsPerPixel / 8;
    const uint8_t* p = image.data + (size_t(y) * size_t(image.width) + size_t(x)) * size_t(bytes);
    if (bytes == 1) {
        const uint8_t* entry = image.palette + 4 * p[0];
        rgb[0] = entry[0], rgb[1] = entry[1], rgb[2] = entry[2];
    } else if (bytes == 2) {
        uint16_t word;
        std::memcpy(&word, p, 2);
        int32_t r, g, b;
        (Display::pixelBits == 15 ? UnpackRGB555 : UnpackRGB565)(word, r, g, b);
        rgb[0] = r, rgb[1] = g, rgb[2] = b;
    } else {
        rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
    }
}

// Only 16-bit storage loses precision. Packing and then unpacking the reference colour gives
// exactly what the stored pixel can hold.
void AsStored(const uint8_t source[3], int storedBits, int rgb[3]) {
    if (storedBits != 16) {
        rgb[0] = source[0], rgb[1] = source[1], rgb[2] = source[2];
        return;
    }
    bool is555 = Display::pixelBits == 15;
    uint32_t word = (is555 ? PackRGB555 : PackRGB565)(source[0], source[1], source[2]);
    int32_t r, g, b;
    (is555 ? UnpackRGB555 : UnpackRGB565)(word, r, g, b);
    rgb[0] = r, rgb[1] = g, rgb[2] = b;
}

// Returns an empty string on a match, or a message about the size or about the first differing
// pixel in row order.
std::string CompareWithPicture(const ImageFile& image, const Picture& picture) {
    std::ostringstream out;
    if (image.width != picture.width || image.height != picture.height) {
        out << "size " << image.width << "x" << image.height << ", expected " << picture.width
            << "x" << picture.height;
        return out.str();
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            int got[3], want[3];
            StoredPixel(image, x, y, got);
            AsStored(&picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3],
                     image.bitsPerPixel, want);
            if (std::memcmp(got, want, sizeof got) != 0) {
                out << "pixel (" << x << ", " << y << ") is " << got[0] << "," << got[1] << ","
                    << got[2] << ", expected " << want[0] << "," << want[1] << "," << want[2];
                return out.str();
            }
        }
    }
    return "";
}

// Byte i becomes first + i modulo 256, so every byte's position can be checked. An 8-bit image
// also gets a 256-entry palette of {i, 255 - i, i / 2, 4}.
void MakeImage(ImageFile& image, int width, int height, int bitsPerPixel, int first) {
    image.AllocateFrame(width, height, bitsPerPixel / 8);
    image.kind = ImageFile::KIND_BMP;
    image.bitsPerPixel = int16_t(bitsPerPixel);
    for (int i = 0; i < image.numBytes; ++i)
        image.data[i] = uint8_t(first + i);
    if (bitsPerPixel != 8)
        return;
    image.numColors = 256;
    image.palette = static_cast<uint8_t*>(std::malloc(1024));
    for (int i = 0; i < 256; ++i) {
        uint8_t entry[4] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 4};
        std::memcpy(image.palette + 4 * i, entry, 4);
    }
}

void LoadAtEveryDepth(const std::string& file, const std::function<void(const ImageFile&)>& check) {
    for (int depth : {15, 16, 24, 32}) {
        SCOPED_TRACE(file + " at " + std::to_string(depth) + " bits");
        ScreenDepth screen(depth);
        ImageFile image;
        // A failed load returns from this helper, so the remaining depths are skipped.
        ASSERT_TRUE(image.Load(Fixture(file).c_str()));
        check(image);
    }
}

void ExpectScreenFormat(const ImageFile& image, int kind) {
    EXPECT_EQ(image.kind, kind);
    EXPECT_EQ(image.bitsPerPixel, 8 * BytesPerPixel(true));
    EXPECT_EQ(image.numBytes, image.width * image.height * BytesPerPixel(true));
    EXPECT_EQ(image.frameBytes, image.numBytes);
    EXPECT_EQ(image.numFrames, 1);
    EXPECT_EQ(image.numColors, 0);
    EXPECT_EQ(image.palette, nullptr);
}

ScreenDepth::ScreenDepth(int bits) {
    SelectPixelFormat(bits);
}
ScreenDepth::~ScreenDepth() {
    SelectPixelFormat(0);
}

TempDir::TempDir() {
    char pattern[] = "/tmp/tarnwick-image-test-XXXXXX";
    // mkdtemp fills in the X's in place. If it fails, dir_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern))
        dir_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed cleanup from throwing out of a destructor.
    std::error_code ignored;
    if (!dir_.empty())
        std::filesystem::remove_all(dir_, ignored);
}

} // namespace imagetest
