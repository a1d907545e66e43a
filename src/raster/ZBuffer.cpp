#include "raster/ZBuffer.h"

#include "raster/Fill.h"

#include <cstddef>
#include <new>

ZBuffer zBuffer;

bool ZBuffer::Create(int32_t w, int32_t h) {
    Destroy();
    if (w <= 0 || h <= 0)
        return false;
    buffer = new (std::nothrow) uint32_t[std::size_t(w) * std::size_t(h)];
    if (!buffer)
        return false;
    width = w;
    height = h;
    return true;
}

void ZBuffer::ClearRows(int32_t first, int32_t end) {
    if (!buffer)
        return;
    // Whole rows at a time keep each count within the fill's 32-bit range.
    for (int32_t y = first < 0 ? 0 : first; y < end && y < height; ++y)
        Fill32(buffer + std::size_t(y) * std::size_t(width), kFar, width);
}

void ZBuffer::Destroy() {
    delete[] buffer;
    buffer = nullptr;
    width = height = 0;
}
