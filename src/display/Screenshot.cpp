/*
 * Converts a surface's screen-format pixels into packed RGB bytes and passes them to WritePng. The
 * surface is locked only while its rows are read.
 */
#include "display/Screenshot.h"

#include "display/PixelFormat.h"
#include "display/PngWriter.h"
#include "display/Surface.h"
#include "platform/DeviceSurface.h"

#include <cstring>
#include <vector>

namespace {

uint32_t ReadPixel(const uint8_t* p, int32_t bytes) {
    uint32_t value = 0;
    // Only the pixel's own bytes are filled; for example a 2-byte pixel stored as 0x1F, 0x00 reads
    // as 0x001F.
    std::memcpy(&value, p, size_t(bytes)); // little-endian: low bytes first
    return value;
}

} // namespace

bool SaveScreenshot(Surface& surface, const char* path) {
    const int32_t bytes = BytesPerPixel(false);
    // The surface must hold pixels of the current screen format, or its rows
    // would be read with the wrong stride.
    if (!surface.IsValid() || bytes == 0 || bytes != surface.ddSurface->bytesPerPixel ||
        !UnpackColor || surface.width <= 0 || surface.height <= 0)
        return false;
    // Sized in size_t so a large surface's width * height * 3 cannot overflow 32 bits.
    std::vector<uint8_t> rgb(size_t(surface.width) * size_t(surface.height) * 3);
    // A failed Lock still raises the lock count, so it is balanced here.
    if (!surface.Lock()) {
        surface.Unlock();
        return false;
    }
    uint8_t* out = rgb.data();
    for (int32_t y = 0; y < surface.height; ++y) {
        // Rows step by the surface pitch, which can be larger than width * bytes.
        const uint8_t* row = surface.pixels + size_t(y) * size_t(surface.pitch);
        for (int32_t x = 0; x < surface.width; ++x, out += 3) {
            int32_t r = 0, g = 0, b = 0;
            UnpackColor(ReadPixel(row + size_t(x) * size_t(bytes), bytes), r, g, b);
            out[0] = uint8_t(r);
            out[1] = uint8_t(g);
            out[2] = uint8_t(b);
        }
    }
    surface.Unlock();
    // The RGB copy has no padding, so its rows are exactly width * 3 bytes apart.
    return WritePng(path, surface.width, surface.height, rgb.data(), surface.width * 3);
}
