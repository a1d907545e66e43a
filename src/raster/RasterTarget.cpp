/*
 * Binds a target to a locked surface's rows, checking area and pitch.
 */
#include "raster/RasterTarget.h"

#include "display/Surface.h"

bool RasterTarget::Open(const Surface& surface, int32_t bytesPerPixel) {
    *this = RasterTarget{};
    if (!surface.pixels || surface.width <= 0 || surface.height <= 0)
        return false;
    if (int64_t(surface.width) * bytesPerPixel > surface.pitch)
        return false;
    pixels = surface.pixels;
    pitch = surface.pitch;
    width = surface.width;
    height = surface.height;
    return true;
}
