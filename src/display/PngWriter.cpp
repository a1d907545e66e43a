/*
 * Writes a buffer of 8-bit RGB rows to a PNG file. WritePng checks the arguments and owns the
 * file, Encode drives libpng through header, rows and end, and WritePng closes the file and
 * deletes it when any step failed.
 */
#include "display/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <setjmp.h>

namespace {

// libpng reports errors by longjmp; everything it touches lives in this
// function so no destructor is skipped.
bool Encode(std::FILE* file, int32_t width, int32_t height, const uint8_t* rgb, int32_t rowBytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when a later libpng call in this function fails and jumps back, so
    // one cleanup serves both cases.
    if (!info || setjmp(png_jmpbuf(png))) {
        // The info struct may be null here when its creation failed.
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y)
        png_write_row(png, rgb + size_t(y) * size_t(rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const char* path, int32_t width, int32_t height, const uint8_t* rgb,
              int32_t rowBytes) {
    // A row shorter than width * 3 bytes could not hold width RGB pixels.
    if (!path || !rgb || width <= 0 || height <= 0 || rowBytes < width * 3)
        return false;
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    bool written = Encode(file, width, height, rgb, rowBytes);
    // Buffered data may only reach the disk at fclose, so its failure counts as a failed write.
    if (std::fclose(file) != 0)
        written = false;
    if (!written)
        std::remove(path);
    return written;
}
