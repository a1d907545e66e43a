/*
 * Loads a picture into one heap block of pixels plus an optional 256-entry palette, choosing a
 * reader by the file name's extension. Load and LoadBytes check the reader's peeked pixel count
 * against maxPixels before decoding; the reader then fills the object through AllocateFrame,
 * MarkScreenFormat or the fields directly. Every failed load ends in Release, the one place both
 * blocks are freed and the counts are zeroed. CutFrames can later split the block into equal
 * frames, after which DataSize, not numBytes, gives its real size.
 */
#include "image/ImageFile.h"

#include "display/PixelFormat.h"
#include "image/BmpReader.h"
#include "image/GifReader.h"
#include "image/JpegReader.h"
#include "image/PngReader.h"
#include "image/TgaReader.h"
#include "platform/FileBytes.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// 2^26 = 67,108,864 pixels, e.g. 8192 x 8192; the loaders and AllocateFrame all refuse more.
int64_t ImageFile::maxPixels = int64_t(1) << 26;

namespace {

constexpr size_t PALETTE_BYTES = 256 * 4;

// Returns null for a null source, for zero bytes and on allocation failure; callers tell these
// apart by checking the source.
uint8_t* Duplicate(const uint8_t* source, size_t bytes) {
    if (!source || bytes == 0)
        return nullptr;
    auto* copy = static_cast<uint8_t*>(std::malloc(bytes));
    if (copy)
        std::memcpy(copy, source, bytes);
    return copy;
}

} // namespace

ImageFile::ImageFile(const String& name) {
    Load(name);
}

ImageFile::ImageFile(const ImageFile& other) {
    CopyFrom(other);
}

ImageFile& ImageFile::operator=(const ImageFile& other) {
    if (this != &other) {
        Release();
        CopyFrom(other);
    }
    return *this;
}

ImageFile::~ImageFile() {
    Release();
}

// Leaves fileName and transparent as they were; callers that need an empty name set it themselves.
void ImageFile::Release() {
    std::free(palette);
    std::free(data);
    palette = nullptr;
    data = nullptr;
    kind = KIND_NONE;
    width = height = 0;
    bitsPerPixel = 0;
    numBytes = numColors = numFrames = frameBytes = 0;
}

bool ImageFile::CopyFrom(const ImageFile& other) {
    fileName = other.fileName;
    kind = other.kind;
    width = other.width;
    height = other.height;
    bitsPerPixel = other.bitsPerPixel;
    numBytes = other.numBytes;
    numColors = other.numColors;
    numFrames = other.numFrames;
    frameBytes = other.frameBytes;
    transparent = other.transparent;
    // A cut image holds fewer bytes than numBytes (the size as loaded), so the
    // copy takes what is really there rather than reading past the block.
    data = Duplicate(other.data, other.DataSize());
    palette = Duplicate(other.palette, PALETTE_BYTES);
    if ((other.data && !data) || (other.palette && !palette)) {
        Release();
        return false;
    }
    return true;
}

// Used by readers that store pixels in the screen's format: bitsPerPixel follows the current
// display, e.g. 2 bytes per pixel gives 16, and numColors is cleared.
void ImageFile::MarkScreenFormat(Kind loadedKind) {
    kind = loadedKind;
    bitsPerPixel = int16_t(8 * BytesPerPixel(true));
    numColors = 0;
}

// Zero whenever any part is missing, so callers that compare a needed size against it refuse to
// touch the data.
size_t ImageFile::DataSize() const {
    if (!data || numFrames <= 0 || frameBytes <= 0)
        return 0;
    return size_t(numFrames) * size_t(frameBytes);
}

// Drops any earlier pixels first, so a failure leaves data null and the sizes zero. The product is
// formed in 64 bits: 50,000 x 50,000 exceeds maxPixels before any allocation. calloc zeroes the
// block, so rows a reader never writes read as zero.
bool ImageFile::AllocateFrame(int32_t w, int32_t h, int32_t bytesPerPixel) {
    std::free(data);
    data = nullptr;
    numBytes = frameBytes = 0;
    if (w <= 0 || h <= 0 || bytesPerPixel <= 0)
        return false;
    int64_t pixels = int64_t(w) * h;
    int64_t bytes = pixels * bytesPerPixel;
    if (pixels > maxPixels || bytes > INT32_MAX)
        return false;
    data = static_cast<uint8_t*>(std::calloc(size_t(bytes), 1));
    if (!data)
        return false;
    width = w;
    height = h;
    numBytes = frameBytes = int32_t(bytes);
    numFrames = 1;
    return true;
}

namespace {

struct ImageFormat {
    bool (*peekSize)(const uint8_t*, size_t, int64_t&);
    bool (*read)(ImageFile&, const uint8_t*, size_t);
};

// The first read of a file; enough for the header of any ordinary picture.
constexpr size_t FIRST_READ = 64 * 1024;

// Reads the file's head, growing it until the format finds the picture's
// size in it, and refuses a picture beyond the limit before its pixels are
// read. Then reads the rest and decodes.
bool ReadImageFile(ImageFile& image, const char* path, const ImageFormat& format) {
    // Four bytes per pixel and some extra cover any picture the limit allows,
    // with its headers and a poor compression.
    uint64_t maxFileBytes = uint64_t(ImageFile::maxPixels) * 4 + (uint64_t(1) << 20);
    platform::ReadOnlyFile file;
    if (file.Open(path, maxFileBytes) != platform::FileReadResult::OK)
        return false;
    std::vector<uint8_t> bytes;
    int64_t pixels = 0;
    // Each pass asks for four times more, 64 KiB, then 256 KiB, then 1 MiB, until the reader's
    // peek finds the size.
    for (size_t head = FIRST_READ;; head *= 4) {
        if (file.ReadUpTo(head, bytes) != platform::FileReadResult::OK)
            return false;
        if (format.peekSize(bytes.data(), bytes.size(), pixels))
            break;
        if (bytes.size() < head || head >= file.Size())
            return false; // the whole file holds no valid header
    }
    if (pixels > ImageFile::maxPixels)
        return false;
    return file.ReadUpTo(file.Size(), bytes) == platform::FileReadResult::OK &&
           format.read(image, bytes.data(), bytes.size());
}

// The format a file name's extension names, compared in lower case; null
// when no reader knows it.
const ImageFormat* FormatFor(const String& name) {
    static const ImageFormat BMP{PeekBmpSize, ReadBmp};
    static const ImageFormat GIF{PeekGifSize, ReadGif};
    static const ImageFormat JPEG{PeekJpegSize, ReadJpeg};
    static const ImageFormat PNG{PeekPngSize, ReadPng};
    static const ImageFormat TGA{PeekTgaSize, ReadTga};
    // The extension is lowered first, so ".JPG" and ".jpg" both pick the JPEG reader; any other
    // extension gets no reader.
    String extension = FileExtension(name);
    extension.ToLower();
    if (extension == ".bmp")
        return &BMP;
    if (extension == ".gif")
        return &GIF;
    if (extension == ".jpg" || extension == ".jpeg")
        return &JPEG;
    if (extension == ".png")
        return &PNG;
    if (extension == ".tga")
        return &TGA;
    return nullptr;
}

} // namespace

// Fails without opening the file when the extension names no reader; any failure clears the pixels
// but keeps fileName.
bool ImageFile::Load(const String& name) {
    Release();
    fileName = name;
    const ImageFormat* format = FormatFor(name);
    if (format && ReadImageFile(*this, name.CStr(), *format))
        return true;
    Release();
    return false;
}

// Same as Load for bytes already in memory; the peek runs on the whole buffer, so the size limit
// is checked before decoding.
bool ImageFile::LoadBytes(const String& name, const uint8_t* bytes, size_t size) {
    Release();
    fileName = name;
    const ImageFormat* format = FormatFor(name);
    int64_t pixels = 0;
    if (format && bytes && format->peekSize(bytes, size, pixels) && pixels <= maxPixels &&
        format->read(*this, bytes, size))
        return true;
    Release();
    return false;
}

// Frees the palette even when there are no pixels, then reports false; with pixels it clears
// everything and empties the name.
bool ImageFile::Unload() {
    std::free(palette);
    palette = nullptr;
    if (!data)
        return false;
    Release();
    fileName = "";
    return true;
}

// Swaps rows from both ends toward the middle through one spare row, within the first height rows
// of the block. E.g. height 5 swaps 0 with 4 and 1 with 3, leaving row 2.
bool ImageFile::FlipVertical() {
    int64_t rowBytes = int64_t(bitsPerPixel) * width / 8;
    if (!data || rowBytes <= 0 || height <= 0 || size_t(rowBytes * height) > DataSize())
        return false;
    auto* spare = static_cast<uint8_t*>(std::malloc(size_t(rowBytes)));
    if (!spare)
        return false;
    for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = data + top * rowBytes;
        uint8_t* b = data + bottom * rowBytes;
        std::memcpy(spare, a, size_t(rowBytes));
        std::memcpy(a, b, size_t(rowBytes));
        std::memcpy(b, spare, size_t(rowBytes));
    }
    std::free(spare);
    return true;
}

// Writes one row of 0x00RRGGBB values packed into the current screen format; `row` must hold width
// values. Rows outside the picture, no screen format, or a row past the data block are ignored.
void ImageFile::StoreRow(int32_t y, const uint32_t* row) {
    if (y < 0 || y >= height || !data)
        return;
    int32_t bytes = BytesPerPixel(true);
    if (bytes == 0 || size_t(width) * size_t(y + 1) * size_t(bytes) > DataSize())
        return;
    uint8_t* out = data + size_t(width) * size_t(y) * size_t(bytes);
    VisitImageLayout([&](auto layout) {
        using Layout = decltype(layout);
        for (int32_t x = 0; x < width; ++x, out += Layout::kBytes) {
            uint32_t v = row[x];
            Layout::Store(out, Layout::Pack((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
        }
    });
}

// Splits a single-frame sheet into frames taken row by row from a grid of `columns` cells, with a
// one-pixel line after each cell and at the left and top when `border` is set. E.g. 5 frames of 16
// x 16 in 3 columns with border need 2 rows and a sheet of at least 52 x 35; frame 4 starts at
// left 1 + 17 = 18, top 18.
bool ImageFile::CutFrames(int32_t frameWidth, int32_t frameHeight, int32_t frames, int32_t columns,
                          bool border) {
    if (kind == KIND_NONE || numFrames != 1 || !data)
        return false;
    if (frameWidth <= 0 || frameHeight <= 0 || frames <= 0 || columns <= 0)
        return false;
    int64_t line = border ? 1 : 0;
    int64_t rows = (int64_t(frames) - 1) / columns + 1;
    if (columns * (frameWidth + line) + line > width || rows * (frameHeight + line) + line > height)
        return false;
    int64_t pixelBytes = bitsPerPixel / 8;
    if (pixelBytes <= 0 || size_t(width) * size_t(height) * size_t(pixelBytes) > DataSize())
        return false;

    // Every cell lies inside the sheet, so the frames never need more bytes
    // than the sheet holds.
    size_t cellBytes = size_t(frameWidth) * size_t(frameHeight) * size_t(pixelBytes);
    auto* cut = static_cast<uint8_t*>(std::malloc(cellBytes * size_t(frames)));
    if (!cut)
        return false;
    size_t sheetRow = size_t(width) * size_t(pixelBytes);
    size_t cellRow = size_t(frameWidth) * size_t(pixelBytes);
    for (int32_t i = 0; i < frames; ++i) {
        int64_t left = line + (i % columns) * (frameWidth + line);
        int64_t top = line + (i / columns) * (frameHeight + line);
        const uint8_t* from = data + size_t(top) * sheetRow + size_t(left) * size_t(pixelBytes);
        uint8_t* to = cut + size_t(i) * cellBytes;
        for (int32_t r = 0; r < frameHeight; ++r)
            std::memcpy(to + r * cellRow, from + r * sheetRow, cellRow);
    }
    // numBytes keeps the sheet's size, so only DataSize describes the new block.
    std::free(data);
    data = cut;
    numFrames = frames;
    frameBytes = int32_t(cellBytes);
    width = frameWidth;
    height = frameHeight;
    return true;
}
