#include "platform/DeviceSurface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

namespace {
// Rows start on 16-byte boundaries so wide stores in the fillers stay aligned.
constexpr int32_t kRowAlignment = 16;
// Refuse sizes whose byte count would not fit the 32-bit pitch arithmetic.
constexpr int64_t kMaxSurfaceBytes = int64_t(1) << 30;
} // namespace

DeviceSurface* DeviceSurface::Create(int32_t width, int32_t height, int32_t bytesPerPixel) {
    if (width <= 0 || height <= 0 || bytesPerPixel < 2 || bytesPerPixel > 4)
        return nullptr;
    int64_t rowBytes = int64_t(width) * bytesPerPixel;
    int64_t pitch = (rowBytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    if (pitch * height > kMaxSurfaceBytes)
        return nullptr;
    std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[size_t(pitch * height)]);
    if (!memory)
        return nullptr;
    std::memset(memory.get(), 0, size_t(pitch * height));
    auto* surface = new (std::nothrow) DeviceSurface;
    if (!surface)
        return nullptr;
    surface->width = width;
    surface->height = height;
    surface->bytesPerPixel = bytesPerPixel;
    surface->pitch = int32_t(pitch);
    surface->memory = std::move(memory);
    return surface;
}

DeviceSurface::~DeviceSurface() = default;

bool DeviceSurface::Lock(uint8_t*& pixelsOut, int32_t& pitchOut) {
    if (locked)
        return false;
    locked = true;
    pixelsOut = memory.get();
    pitchOut = pitch;
    return true;
}

bool DeviceSurface::Unlock() {
    if (!locked)
        return false;
    locked = false;
    return true;
}

namespace {

// Whether the low `bytes` bytes of `color` are all the same.
bool BytesAlike(uint32_t color, int32_t bytes) {
    for (int32_t i = 1; i < bytes; ++i)
        if ((color >> (8 * i) & 0xFF) != (color & 0xFF))
            return false;
    return true;
}

// One row of one colour. The fixed-size copies become plain stores, which the
// compiler turns into wide ones; a three-byte pattern is doubled by copying.
template <int Bytes> void FillRow(uint8_t* p, int32_t count, uint32_t color) {
    for (int32_t x = 0; x < count; ++x)
        std::memcpy(p + ptrdiff_t(x) * Bytes, &color, Bytes); // little-endian: low bytes first
}

template <> void FillRow<3>(uint8_t* p, int32_t count, uint32_t color) {
    if (count <= 0)
        return;
    std::memcpy(p, &color, 3);
    size_t done = 3, total = size_t(count) * 3;
    while (done < total) {
        size_t n = std::min(done, total - done);
        std::memcpy(p + done, p, n);
        done += n;
    }
}

} // namespace

bool DeviceSurface::Fill(const DeviceRect& rect, uint32_t color) {
    if (locked)
        return false;
    int32_t left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    int32_t right = std::min(rect.right, width), bottom = std::min(rect.bottom, height);
    if (left >= right || top >= bottom)
        return true;
    // A colour of like bytes (every frame's clear to black) goes to memset,
    // whose stores are wider than the baseline build's.
    if (BytesAlike(color, bytesPerPixel)) {
        const int byte = int(color & 0xFF);
        const size_t rowBytes = size_t(right - left) * size_t(bytesPerPixel);
        uint8_t* const start = memory.get() + int64_t(top) * pitch + int64_t(left) * bytesPerPixel;
        // Whole rows without padding between them are one run of bytes.
        if (rowBytes == size_t(pitch)) {
            std::memset(start, byte, rowBytes * size_t(bottom - top));
            return true;
        }
        for (int32_t y = top; y < bottom; ++y)
            std::memset(start + int64_t(y - top) * pitch, byte, rowBytes);
        return true;
    }
    for (int32_t y = top; y < bottom; ++y) {
        uint8_t* p = memory.get() + int64_t(y) * pitch + int64_t(left) * bytesPerPixel;
        switch (bytesPerPixel) {
        case 2:
            FillRow<2>(p, right - left, color);
            break;
        case 3:
            FillRow<3>(p, right - left, color);
            break;
        default:
            FillRow<4>(p, right - left, color);
            break;
        }
    }
    return true;
}

} // namespace platform
