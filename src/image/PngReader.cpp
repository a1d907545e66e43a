#include "image/PngReader.h"

#include "display/PixelFormat.h"
#include "image/ImageFile.h"

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

namespace {

struct MemorySource {
    const uint8_t* bytes;
    size_t size;
    size_t offset;
};

// Reading past the end of the file is a library error: the load fails.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset)
        png_error(png, "file ends early");
    std::memcpy(out, source->bytes + source->offset, count);
    source->offset += count;
}

// Warnings (an unknown chunk, a bad gamma value) never stop a picture.
void IgnoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void JumpToRecovery(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Decoding memory. It lives on the heap, reached through a pointer that does
// not change after the recovery point, so a jump back finds and frees it.
struct Buffers {
    std::vector<uint8_t> rgb; // the picture as red, green, blue rows
    std::vector<png_bytep> rows;
    std::vector<uint32_t> row; // one row as 0x00RRGGBB for StoreRow
};

// Kept free of objects with destructors: a library error longjmps out of it.
bool Decode(png_structp png, png_infop info, ImageFile& image, Buffers& buffers) {
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    int32_t stored = BytesPerPixel(true);
    if (stored == 0 || width > INT32_MAX || height > INT32_MAX ||
        !image.AllocateFrame(int32_t(width), int32_t(height), stored))
        return false;

    // Whatever the file holds comes out as 8-bit red, green, blue.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 3)
        return false;

    // The size was checked against the pixel limit above.
    buffers.rgb.resize(size_t(width) * size_t(height) * 3);
    buffers.rows.resize(height);
    buffers.row.resize(width);
    for (png_uint_32 y = 0; y < height; ++y)
        buffers.rows[y] = buffers.rgb.data() + size_t(y) * width * 3;
    png_read_image(png, buffers.rows.data());

    for (png_uint_32 y = 0; y < height; ++y) {
        const uint8_t* from = buffers.rows[y];
        for (png_uint_32 x = 0; x < width; ++x, from += 3)
            buffers.row[x] = PackRGB888(from[0], from[1], from[2]);
        image.StoreRow(int32_t(y), buffers.row.data());
    }
    return true;
}

} // namespace

bool PeekPngSize(const uint8_t* bytes, size_t size, int64_t& pixels) {
    // Signature, then the header chunk: length, "IHDR", width, height (big-endian).
    if (!bytes || size < 24 || png_sig_cmp(bytes, 0, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4))
        return false;
    auto bigEndian = [](const uint8_t* p) {
        return int64_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    };
    pixels = bigEndian(bytes + 16) * bigEndian(bytes + 20);
    return true;
}

bool ReadPng(ImageFile& image, const uint8_t* bytes, size_t size) {
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0)
        return false;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpToRecovery, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    MemorySource source{bytes, size, 0};
    const std::unique_ptr<Buffers> buffers(new Buffers);
    // Set only where no jump can follow, so its value after one is certain.
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, ReadFromMemory);
        // Larger pictures are refused by AllocateFrame anyway; telling libpng
        // keeps it from buffering their rows first.
        png_set_user_limits(png, 1u << 20, 1u << 20);
        ok = Decode(png, info, image, *buffers);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok)
        return false;

    image.MarkScreenFormat(ImageFile::KIND_PNG);
    image.transparent = 0;
    return true;
}
