/*
 * Manages the single depth buffer behind the global zBuffer: Create replaces any earlier buffer,
 * ClearRows resets a band of rows (cut to the buffer) to kFar, and Destroy frees it and zeroes the
 * size.
 */
#include "raster/ZBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

ZBuffer zBuffer;

bool ZBuffer::Create(int32_t w, int32_t h) {
    Destroy();
    if (w <= 0 || h <= 0)
        return false;
    // Both sizes are multiplied as size_t, so 50000 x 50000 cannot overflow int32, and nothrow
    // turns running out of memory into the null check below.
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
    // kFar's bytes are all alike, so memset's stores, the widest the
    // processor has, can write it.
    static_assert(kFar == 0xFFFFFFFF);
    first = std::max(first, 0);
    end = std::min(end, height);
    if (first < end)
        std::memset(buffer + std::size_t(first) * std::size_t(width), 0xFF,
                    std::size_t(end - first) * std::size_t(width) * sizeof *buffer);
}

void ZBuffer::Destroy() {
    delete[] buffer;
    buffer = nullptr;
    width = height = 0;
}
