#include "image/TgaReader.h"

#include "display/PixelFormat.h"
#include "image/ImageFile.h"
#include "image/LittleEndian.h"

#include <utility>
#include <vector>

namespace {

constexpr size_t HEADER_BYTES = 18;

enum ImageType : uint8_t {
    TYPE_MAPPED = 1,
    TYPE_TRUE_COLOR = 2,
    TYPE_GREY = 3,
    TYPE_RLE = 8, // added to one of the three above
};

enum Descriptor : uint8_t {
    RIGHT_TO_LEFT = 0x10,
    TOP_TO_BOTTOM = 0x20,
    INTERLEAVING = 0xC0, // an old layout no current program writes
};

struct TgaHeader {
    uint8_t idLength;
    uint8_t mapType;
    uint8_t imageType;
    uint16_t mapFirst;
    uint16_t mapLength;
    uint8_t mapEntryBits;
    int32_t width;
    int32_t height;
    uint8_t pixelBits;
    uint8_t descriptor;
};

TgaHeader ReadHeader(const uint8_t* p) {
    return TgaHeader{p[0],
                     p[1],
                     p[2],
                     ReadLE16(p + 3),
                     ReadLE16(p + 5),
                     p[7],
                     ReadLE16(p + 12),
                     ReadLE16(p + 14),
                     p[16],
                     p[17]};
}

// 5-bit components scale to the whole 8-bit range (31 becomes 255), rounded
// down, as Pillow reads these files.
uint32_t Widen5(uint32_t v) {
    return v * 255 / 31;
}

// One stored colour of `bits` bits (15/16: x-R-G-B 1-5-5-5, 24: blue, green,
// red, 32: blue, green, red, alpha) as 0x00RRGGBB.
uint32_t DecodeColor(const uint8_t* p, int bits) {
    if (bits == 15 || bits == 16) {
        uint32_t word = ReadLE16(p);
        return PackRGB888(int32_t(Widen5((word >> 10) & 31)), int32_t(Widen5((word >> 5) & 31)),
                          int32_t(Widen5(word & 31)));
    }
    return PackRGB888(p[2], p[1], p[0]);
}

bool IsColorBits(int bits) {
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

// Turns one stored pixel into 0x00RRGGBB: a colour, a grey level, or an index
// into the colour map (an index outside the map reads black).
class PixelDecoder {
  public:
    PixelDecoder(const TgaHeader& header, std::vector<uint32_t> map)
        : type(header.imageType & 7), bits(header.pixelBits), first(header.mapFirst),
          map(std::move(map)) {}

    size_t Bytes() const { return size_t(bits + 7) / 8; }

    uint32_t Decode(const uint8_t* p) const {
        if (type == TYPE_TRUE_COLOR)
            return DecodeColor(p, bits);
        if (type == TYPE_GREY) // a second byte, if any, is alpha
            return PackRGB888(p[0], p[0], p[0]);
        uint32_t index = bits == 8 ? p[0] : ReadLE16(p);
        if (index < first || index - first >= map.size())
            return 0;
        return map[index - first];
    }

  private:
    int type;
    int bits;
    uint32_t first;
    std::vector<uint32_t> map;
};

bool IsSupported(const TgaHeader& h) {
    if (h.descriptor & INTERLEAVING)
        return false;
    switch (h.imageType & ~TYPE_RLE) {
    case TYPE_MAPPED:
        return h.mapType == 1 && (h.pixelBits == 8 || h.pixelBits == 16) &&
               IsColorBits(h.mapEntryBits);
    case TYPE_TRUE_COLOR:
        return IsColorBits(h.pixelBits);
    case TYPE_GREY:
        return h.pixelBits == 8 || h.pixelBits == 16;
    default:
        return false;
    }
}

// Reads width x height pixels in file order, plain or as run-length packets
// (a run may carry on into the next row). False when the data ends early.
bool ReadPixels(const PixelDecoder& decoder, bool packed, const uint8_t* p, const uint8_t* end,
                std::vector<uint32_t>& pixels) {
    const size_t step = decoder.Bytes();
    size_t filled = 0;
    while (filled < pixels.size()) {
        size_t count = pixels.size() - filled;
        bool run = false;
        if (packed) {
            if (p == end)
                return false;
            run = (*p & 0x80) != 0;
            size_t packet = size_t(*p++ & 0x7F) + 1;
            if (packet < count)
                count = packet;
        }
        size_t needed = run ? step : count * step;
        if (size_t(end - p) < needed)
            return false;
        if (run) {
            uint32_t color = decoder.Decode(p);
            for (size_t i = 0; i < count; ++i)
                pixels[filled++] = color;
        } else {
            for (size_t i = 0; i < count; ++i, p += step)
                pixels[filled++] = decoder.Decode(p);
            continue;
        }
        p += step;
    }
    return true;
}

} // namespace

bool PeekTgaSize(const uint8_t* bytes, size_t size, int64_t& pixels) {
    if (!bytes || size < HEADER_BYTES)
        return false;
    const TgaHeader header = ReadHeader(bytes);
    if (!IsSupported(header))
        return false;
    pixels = int64_t(header.width) * header.height;
    return true;
}

bool ReadTga(ImageFile& image, const uint8_t* bytes, size_t size) {
    if (!bytes || size < HEADER_BYTES)
        return false;
    const TgaHeader header = ReadHeader(bytes);
    if (!IsSupported(header))
        return false;
    const uint8_t* end = bytes + size;
    // The image ID may not reach past the file; everything below is measured
    // from a point inside it.
    if (size - HEADER_BYTES < header.idLength)
        return false;
    const uint8_t* p = bytes + HEADER_BYTES + header.idLength;

    // A colour map is skipped when the pixels are not indices into it.
    std::vector<uint32_t> map;
    if (header.mapType == 1) {
        size_t entryBytes = size_t(header.mapEntryBits + 7) / 8;
        size_t mapBytes = size_t(header.mapLength) * entryBytes;
        if (size_t(end - p) < mapBytes)
            return false;
        if ((header.imageType & 7) == TYPE_MAPPED)
            for (size_t i = 0; i < header.mapLength; ++i)
                map.push_back(DecodeColor(p + i * entryBytes, header.mapEntryBits));
        p += mapBytes;
    }

    int32_t stored = BytesPerPixel(true);
    if (stored == 0 || !image.AllocateFrame(header.width, header.height, stored))
        return false;
    const size_t width = size_t(header.width);
    const size_t height = size_t(header.height);
    std::vector<uint32_t> pixels(width * height);
    PixelDecoder decoder(header, std::move(map));
    if (!ReadPixels(decoder, (header.imageType & TYPE_RLE) != 0, p, end, pixels))
        return false;

    std::vector<uint32_t> row(width);
    for (size_t fileRow = 0; fileRow < height; ++fileRow) {
        const uint32_t* from = pixels.data() + fileRow * width;
        for (size_t x = 0; x < width; ++x)
            row[x] = header.descriptor & RIGHT_TO_LEFT ? from[width - 1 - x] : from[x];
        size_t y = header.descriptor & TOP_TO_BOTTOM ? fileRow : height - 1 - fileRow;
        image.StoreRow(int32_t(y), row.data());
    }

    image.MarkScreenFormat(ImageFile::KIND_TGA);
    image.transparent = 0;
    return true;
}
