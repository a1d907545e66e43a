#pragma once

#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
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

// Runs check on a fresh width x height frame at every depth.
template <class Check> void ForEveryDepth(int32_t width, int32_t height, Check check) {
    for (int32_t bits : kAllDepths) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        RasterFrame frame(bits, width, height);
        ASSERT_TRUE(frame.ok);
        check(frame);
    }
}

// Three vertices in screen pixels.
struct ScreenTriangle {
    float x0, y0, x1, y1, x2, y2;
};

// Every written pixel holds value, and nothing beyond a row's last pixel changed.
inline void ExpectWrittenPixelsHold(const RasterFrame& frame, uint32_t value) {
    EXPECT_TRUE(frame.PaddingUntouched());
    for (const RowSpan& span : frame.Spans())
        for (int32_t x = span.first; x <= span.last; ++x)
            ASSERT_EQ(frame.Pixel(x, span.y), value) << span;
}

// A hand-worked frame: the runs a triangle must write on a width x height frame.
struct CoverageCase {
    const char* name;
    ScreenTriangle triangle;
    int32_t width, height;
    std::vector<RowSpan> spans;
};

// Draws each case on a fresh frame of every depth with draw, which returns
// the pixel value every written pixel must hold.
template <class Cases, class Draw> void ExpectCoverage(const Cases& cases, Draw draw) {
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ForEveryDepth(c.width, c.height, [&](RasterFrame& frame) {
            const uint32_t value = draw(frame, c.triangle);
            EXPECT_EQ(frame.Spans(), c.spans);
            ExpectWrittenPixelsHold(frame, value);
        });
    }
}

struct NamedTriangle {
    const char* name;
    ScreenTriangle triangle;
};

// Triangles no filler may draw on a 16 x 16 frame.
inline const NamedTriangle kOffSurfaceTriangles[] = {
    {"above row 0", {1, -9, 9, -5, 4, -1}},
    {"below the last row", {1, 17, 9, 20, 4, 30}},
    {"left of column 0", {-9, 1, -1, 5, -4, 9}},
    {"right of the last column", {17, 1, 20, 5, 30, 9}},
    {"NaN", {1, 1, std::numeric_limits<float>::quiet_NaN(), 5, 4, 9}},
    {"infinite", {1, 1, 9, 5, 4, -std::numeric_limits<float>::infinity()}},
};

// Draws each triangle on a fresh 16 x 16 frame of every depth and expects
// no byte written.
template <class Triangles, class Draw> void ExpectNothingDrawn(const Triangles& cases, Draw draw) {
    for (const NamedTriangle& c : cases) {
        SCOPED_TRACE(c.name);
        ForEveryDepth(16, 16, [&](RasterFrame& frame) {
            draw(frame, c.triangle);
            EXPECT_TRUE(frame.Spans().empty());
            EXPECT_TRUE(frame.PaddingUntouched());
        });
    }
}
