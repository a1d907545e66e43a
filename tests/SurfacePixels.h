#pragma once

// Pixel access for tests: every call locks and unlocks the surface itself, and
// reads or writes exactly BytesPerPixel(false) bytes, little-endian.
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_pixels {

inline uint32_t ReadPixel(Surface& s, int32_t x, int32_t y) {
    uint32_t v = 0;
    if (!s.Lock()) {
        s.Unlock();
        return 0xDEADBEEF;
    }
    int32_t b = BytesPerPixel(false);
    std::memcpy(&v, s.pixels + int64_t(y) * s.pitch + int64_t(x) * b, size_t(b));
    s.Unlock();
    return v;
}

inline void WritePixel(Surface& s, int32_t x, int32_t y, uint32_t v) {
    if (s.Lock()) {
        int32_t b = BytesPerPixel(false);
        std::memcpy(s.pixels + int64_t(y) * s.pitch + int64_t(x) * b, &v, size_t(b));
    }
    s.Unlock();
}

// Every pixel, row by row.
inline std::vector<uint32_t> ReadAll(Surface& s) {
    std::vector<uint32_t> all;
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            all.push_back(ReadPixel(s, x, y));
    return all;
}

// The largest value a pixel of the current depth holds.
inline uint32_t PixelMask() {
    int32_t b = BytesPerPixel(false);
    return b >= 4 ? 0xFFFFFFFFu : (1u << (8 * b)) - 1;
}

} // namespace testing_pixels
