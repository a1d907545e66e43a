#pragma once

#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

// One run of written pixels: columns first ... last of row y.
struct RowSpan {
    int32_t y, first, last;
    bool operator==(const RowSpan& o) const {
        return y == o.y && first == o.first && last == o.last;
    }
};
inline std::ostream& operator<<(std::ostream& out, const RowSpan& s) {
    return out << "row " << s.y << ": " << s.first << ".." << s.last;
}

// A locked memory surface at a chosen depth for filler tests. Every byte,
// the row padding included, starts as kSentinel, so a test can see exactly
// which pixels were written and that nothing beyond a row was touched.
class RasterFrame {
  public:
    static constexpr uint8_t kSentinel = 0xA5;

    RasterFrame(int32_t bits, int32_t width, int32_t height) {
        SelectPixelFormat(bits);
        bytes = BytesPerPixel(false);
        ok = surface.Create(width, height, DDSCAPS_SYSTEMMEMORY, -1, false) && surface.Lock();
        Reset();
    }
    // Every byte back to the sentinel.
    void Reset() {
        if (ok)
            std::memset(surface.pixels, kSentinel, size_t(surface.pitch) * size_t(surface.height));
    }
    ~RasterFrame() {
        if (ok)
            surface.Unlock();
    }

    uint32_t Pixel(int32_t x, int32_t y) const {
        const uint8_t* p = surface.pixels + y * surface.pitch + x * bytes;
        uint32_t value = 0;
        for (int32_t i = 0; i < bytes; ++i)
            value |= uint32_t(p[i]) << (8 * i);
        return value;
    }
    uint32_t Sentinel() const { return Mask(0xA5A5A5A5u); }
    // The part of a colour a pixel of this depth keeps.
    uint32_t Mask(uint32_t color) const {
        return bytes == 4 ? color : color & ((1u << (8 * bytes)) - 1);
    }
    bool Written(int32_t x, int32_t y) const { return Pixel(x, y) != Sentinel(); }

    // True when no byte past the last pixel of any row has changed.
    bool PaddingUntouched() const {
        for (int32_t y = 0; y < surface.height; ++y)
            for (int32_t i = surface.width * bytes; i < surface.pitch; ++i)
                if (surface.pixels[y * surface.pitch + i] != kSentinel)
                    return false;
        return true;
    }

    // Every run of written pixels, top to bottom and left to right.
    std::vector<RowSpan> Spans() const {
        std::vector<RowSpan> spans;
        for (int32_t y = 0; y < surface.height; ++y)
            for (int32_t x = 0; x < surface.width; ++x)
                if (Written(x, y) && (x == 0 || !Written(x - 1, y)))
                    spans.push_back({y, x, x});
                else if (Written(x, y))
                    spans.back().last = x;
        return spans;
    }

    Surface surface;
    int32_t bytes = 0;
    bool ok = false;
};

// The depths every filler must draw identically at.
constexpr int32_t kAllDepths[] = {15, 16, 24, 32};
