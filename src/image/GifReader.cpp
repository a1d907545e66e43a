#include "image/GifReader.h"

#include "display/PixelFormat.h"
#include "image/ImageFile.h"
#include "image/LittleEndian.h"
#include "image/LzwDecoder.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint8_t EXTENSION = 0x21;
constexpr uint8_t IMAGE_DESCRIPTOR = 0x2C;
constexpr uint8_t GRAPHIC_CONTROL = 0xF9;

// A bounds-checked cursor over the file's bytes.
struct Cursor {
    const uint8_t* bytes;
    size_t size;
    size_t pos;

    size_t Left() const { return size - pos; }
    const uint8_t* Take(size_t n) {
        if (n > Left())
            return nullptr;
        const uint8_t* at = bytes + pos;
        pos += n;
        return at;
    }
};

// Palette values 0x00RRGGBB; entries beyond the file's table stay black, so
// any index reads a colour without leaving the table.
bool ReadColorTable(Cursor& in, uint8_t flags, uint32_t (&colors)[256]) {
    size_t entries = size_t(2) << (flags & 7);
    const uint8_t* table = in.Take(3 * entries);
    if (!table)
        return false;
    std::memset(colors, 0, sizeof colors);
    for (size_t i = 0; i < entries; ++i, table += 3)
        colors[i] = (uint32_t(table[0]) << 16) | (uint32_t(table[1]) << 8) | table[2];
    return true;
}

// Walks an extension's data sub-blocks to their terminator, noting the
// transparent index of a graphic control extension that declares one.
bool SkipExtension(Cursor& in, int32_t& transparent) {
    const uint8_t* label = in.Take(1);
    if (!label)
        return false;
    for (bool first = true;; first = false) {
        const uint8_t* length = in.Take(1);
        if (!length)
            return false;
        if (*length == 0)
            return true;
        const uint8_t* block = in.Take(*length);
        if (!block)
            return false;
        if (first && *label == GRAPHIC_CONTROL && *length >= 4 && (block[0] & 1))
            transparent = block[3];
    }
}

// Joins the payloads of the image's data sub-blocks, up to the terminator or
// the end of the file, followed by the zero bytes the LZW decoder reads ahead.
uint8_t* JoinSubBlocks(Cursor& in, size_t& joined) {
    auto* codes = static_cast<uint8_t*>(std::malloc(in.Left() + LZW_INPUT_SLACK));
    if (!codes)
        return nullptr;
    joined = 0;
    for (;;) {
        const uint8_t* length = in.Take(1);
        if (!length || *length == 0)
            break;
        const uint8_t* block = in.Take(*length);
        if (!block)
            break; // a short last block counts as missing data
        std::memcpy(codes + joined, block, *length);
        joined += *length;
    }
    std::memset(codes + joined, 0, LZW_INPUT_SLACK);
    return codes;
}

// Picture row of the n-th decoded row of an interlaced image: every 8th row
// from 0, every 8th from 4, every 4th from 2, then every 2nd from 1.
int32_t InterlacedRow(int32_t n, int32_t height) {
    int32_t pass1 = (height + 7) / 8;
    int32_t pass2 = (height + 3) / 8;
    int32_t pass3 = (height + 1) / 4;
    if (n < pass1)
        return 8 * n;
    n -= pass1;
    if (n < pass2)
        return 4 + 8 * n;
    n -= pass2;
    if (n < pass3)
        return 2 + 4 * n;
    return 1 + 2 * (n - pass3);
}

// Turns rows of palette indices into the stored format through a table of
// the 256 palette colours already packed.
void StoreIndices(ImageFile& image, const uint8_t* indices, const uint32_t (&colors)[256],
                  bool interlaced) {
    VisitImageLayout([&](auto layout) {
        using Layout = decltype(layout);
        using Value = typename Layout::Value;
        Value packed[256];
        for (int i = 0; i < 256; ++i) {
            uint32_t v = colors[i];
            packed[i] = Value(Layout::Pack((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
        }
        size_t w = size_t(image.width);
        for (int32_t n = 0; n < image.height; ++n) {
            int32_t y = interlaced ? InterlacedRow(n, image.height) : n;
            const uint8_t* from = indices + size_t(n) * w;
            uint8_t* to = image.data + size_t(y) * w * size_t(Layout::kBytes);
            for (size_t x = 0; x < w; ++x)
                Layout::Store(to + x * Layout::kBytes, packed[from[x]]);
        }
    });
}

// Everything before the image's code size: the screen header, the global
// colour table, the extensions, the image descriptor and its local table.
struct GifHead {
    uint32_t colors[256];
    bool haveColors = false;
    int32_t transparent = -1;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t flags = 0;
};

bool ReadHead(Cursor& in, GifHead& head) {
    const uint8_t* header = in.Take(13);
    if (!header || (std::memcmp(header, "GIF87a", 6) != 0 && std::memcmp(header, "GIF89a", 6) != 0))
        return false;
    if (header[10] & 0x80) {
        if (!ReadColorTable(in, header[10], head.colors))
            return false;
        head.haveColors = true;
    }
    const uint8_t* block = in.Take(1);
    while (block && *block == EXTENSION) {
        if (!SkipExtension(in, head.transparent))
            return false;
        block = in.Take(1);
    }
    if (!block || *block != IMAGE_DESCRIPTOR)
        return false;
    const uint8_t* descriptor = in.Take(9);
    if (!descriptor)
        return false;
    head.width = ReadLE16(descriptor + 4);
    head.height = ReadLE16(descriptor + 6);
    head.flags = descriptor[8];
    if (head.flags & 0x80) {
        if (!ReadColorTable(in, head.flags, head.colors))
            return false;
        head.haveColors = true;
    }
    return true;
}

} // namespace

bool PeekGifSize(const uint8_t* bytes, size_t size, int64_t& pixels) {
    Cursor in{bytes, size, 0};
    GifHead head;
    // The descriptor is all that is needed; the colour tables before it must
    // be there to find it.
    if (!ReadHead(in, head))
        return false;
    pixels = int64_t(head.width) * head.height;
    return true;
}

bool ReadGif(ImageFile& image, const uint8_t* bytes, size_t size) {
    Cursor in{bytes, size, 0};
    GifHead head;
    if (!ReadHead(in, head))
        return false;
    image.transparent = head.transparent;
    const uint32_t(&colors)[256] = head.colors;
    int32_t width = head.width;
    int32_t height = head.height;
    uint8_t flags = head.flags;
    bool haveColors = head.haveColors;
    const uint8_t* minCodeSize = in.Take(1);
    if (!haveColors || !minCodeSize || *minCodeSize < 2 || *minCodeSize > 9)
        return false;
    if (!image.AllocateFrame(width, height, BytesPerPixel(true)))
        return false;

    size_t count = size_t(width) * size_t(height);
    size_t codeBytes = 0;
    uint8_t* codes = JoinSubBlocks(in, codeBytes);
    auto* indices = static_cast<uint8_t*>(std::calloc(count + LZW_OUTPUT_SLACK, 1));
    bool decoded = codes && indices && DecodeLzw(codes, codeBytes, *minCodeSize, indices, count);
    if (decoded)
        StoreIndices(image, indices, colors, (flags & 0x40) != 0);
    std::free(codes);
    std::free(indices);
    if (!decoded)
        return false;

    image.MarkScreenFormat(ImageFile::KIND_GIF);
    return true;
}
