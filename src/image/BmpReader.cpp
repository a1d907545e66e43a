#include "image/BmpReader.h"

#include "display/Display.h"
#include "display/PixelFormat.h"
#include "image/ImageFile.h"
#include "image/LittleEndian.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t FILE_HEADER = 14;
constexpr size_t INFO_HEADER = 40; // the smallest header that carries what we read
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

struct BmpLayout {
    int32_t width;
    int32_t height;    // always positive here
    bool topDown;      // rows stored top to bottom (negative height in the file)
    int32_t bitCount;  // 8, 16 or 24
    size_t pixelStart; // first byte of the pixel array
    size_t stride;     // bytes from one stored row to the next, padding included
};

// Palette entries stored in the file: the header's count, or all 256 when it
// gives none or too many.
size_t PaletteEntries(uint32_t colorsUsed) {
    return colorsUsed == 0 || colorsUsed > 256 ? 256 : colorsUsed;
}

// Whether every row starting at `start` lies inside the file; the last row
// needs its pixels, not its padding.
bool PixelsFit(size_t start, size_t size, size_t rowBytes, size_t stride, int32_t height) {
    if (start > size)
        return false;
    size_t available = size - start;
    size_t rowsBeforeLast = size_t(height) - 1;
    return rowBytes <= available && rowsBeforeLast <= (available - rowBytes) / stride;
}

// Reads the 256-entry palette (blue, green, red, reserved in the file) into
// red, green, blue, flags 4. Entries the file does not list read black.
bool ReadPalette(ImageFile& image, const uint8_t* bytes, size_t size, size_t at,
                 uint32_t colorsUsed) {
    size_t entries = PaletteEntries(colorsUsed);
    if (at > size || entries * 4 > size - at)
        return false;
    image.palette = static_cast<uint8_t*>(std::calloc(256, 4));
    if (!image.palette)
        return false;
    for (size_t i = 0; i < 256; ++i) {
        uint8_t* entry = image.palette + 4 * i;
        if (i < entries) {
            const uint8_t* from = bytes + at + 4 * i;
            entry[0] = from[2];
            entry[1] = from[1];
            entry[2] = from[0];
        }
        entry[3] = 4;
    }
    return true;
}

bool ReadLayout(const uint8_t* bytes, size_t size, BmpLayout& layout, uint32_t& colorsUsed,
                size_t& paletteStart) {
    if (size < FILE_HEADER + INFO_HEADER || ReadLE16(bytes) != 0x4D42)
        return false;
    const uint8_t* info = bytes + FILE_HEADER;
    uint32_t infoSize = ReadLE32(info);
    int32_t width = int32_t(ReadLE32(info + 4));
    int32_t height = int32_t(ReadLE32(info + 8));
    int32_t bitCount = ReadLE16(info + 14);
    uint32_t compression = ReadLE32(info + 16);
    colorsUsed = ReadLE32(info + 32);

    if (infoSize < INFO_HEADER || infoSize > size - FILE_HEADER)
        return false;
    if (bitCount != 8 && bitCount != 16 && bitCount != 24)
        return false;
    // Bit fields only describe how a 16-bit word is laid out; the words are
    // kept as they are, so such files read like uncompressed ones.
    bool bitFields = compression == BI_BITFIELDS && bitCount == 16;
    if (compression != BI_RGB && !bitFields)
        return false;
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return false;

    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.topDown = height < 0;
    layout.bitCount = bitCount;
    layout.stride = ((size_t(width) * size_t(bitCount) + 31) / 32) * 4;
    // The three masks of a bit-field file follow a 40-byte header; the larger
    // headers hold them inside.
    paletteStart = FILE_HEADER + infoSize + (bitFields && infoSize == INFO_HEADER ? 12 : 0);
    size_t headersEnd = paletteStart + (bitCount == 8 ? PaletteEntries(colorsUsed) * 4 : 0);

    // Pixels start after the headers (and palette) and every row lies inside
    // the file; any other offset fails the load, so header bytes are never
    // shown as pixels.
    size_t rowBytes = size_t(width) * size_t(bitCount / 8);
    layout.pixelStart = ReadLE32(bytes + 10);
    return layout.pixelStart >= headersEnd &&
           PixelsFit(layout.pixelStart, size, rowBytes, layout.stride, layout.height);
}

} // namespace

bool PeekBmpSize(const uint8_t* bytes, size_t size, int64_t& pixels) {
    if (size < FILE_HEADER + 12 || ReadLE16(bytes) != 0x4D42)
        return false;
    int64_t width = int32_t(ReadLE32(bytes + FILE_HEADER + 4));
    int64_t height = int32_t(ReadLE32(bytes + FILE_HEADER + 8));
    pixels = (width < 0 ? -width : width) * (height < 0 ? -height : height);
    return true;
}

bool ReadBmp(ImageFile& image, const uint8_t* bytes, size_t size) {
    BmpLayout layout;
    uint32_t colorsUsed = 0;
    size_t paletteStart = 0;
    if (!ReadLayout(bytes, size, layout, colorsUsed, paletteStart))
        return false;

    int32_t stored = layout.bitCount;
    int32_t storedBytes = stored / 8;
    if (layout.bitCount == 24) {
        storedBytes = BytesPerPixel(true);
        stored = 8 * storedBytes;
        if (storedBytes == 0)
            return false; // no screen format yet to convert into
    }
    if (layout.bitCount == 8 && !ReadPalette(image, bytes, size, paletteStart, colorsUsed))
        return false;
    if (!image.AllocateFrame(layout.width, layout.height, storedBytes))
        return false;

    size_t rowBytes = size_t(layout.width) * size_t(storedBytes);
    for (int32_t r = 0; r < layout.height; ++r) {
        const uint8_t* from = bytes + layout.pixelStart + size_t(r) * layout.stride;
        int32_t y = layout.topDown ? r : layout.height - 1 - r;
        uint8_t* to = image.data + size_t(y) * rowBytes;
        if (stored == layout.bitCount)
            std::memcpy(to, from, rowBytes);
        else if (Display::pixelBits == 15) // blue, green, red onto a 16-bit screen
            PackTriples<Pixel555, 2, 1, 0>(from, to, size_t(layout.width));
        else
            PackTriples<Pixel565, 2, 1, 0>(from, to, size_t(layout.width));
    }

    image.kind = ImageFile::KIND_BMP;
    image.bitsPerPixel = int16_t(stored);
    image.numColors = 256;
    image.transparent = 0;
    return true;
}
