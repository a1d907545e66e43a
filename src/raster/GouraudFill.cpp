/*
 * Draws a triangle whose red, green and blue are interpolated between its three corners.
 * DrawGouraudTriangle picks the surface's pixel layout, unpacks each corner colour into float
 * channels, and lets the guard band cut an oversized triangle into pieces. Each piece becomes
 * integer skeleton vertices, and the skeleton calls the shader's Span once per row span.
 */
#include "raster/GouraudFill.h"

#include "display/PixelFormat.h"
#include "raster/GouraudOctets.h"
#include "raster/GuardBandClip.h"
#include "raster/RasterTarget.h"
#include "raster/SkeletonInput.h"
#include "raster/TriangleSkeleton.h"

#include <type_traits>

namespace {

// Spans shorter than this do not repay the eight-pixel kernel's set-up.
constexpr int32_t kShortestForOctets = 16;

template <class Layout> struct GouraudShader : RowCursor {
    // start and step hold each channel in 16.16 fixed point, so the integer part is the channel
    // value.
    void Span(int32_t x, int32_t count, const int32_t (&start)[3], const int32_t (&step)[3]) {
        uint8_t* p = row + x * Layout::kBytes;
        int32_t r = start[0], g = start[1], b = start[2];
#if defined(TARNWICK_GOURAUD_OCTETS)
        // Long 32-bit spans eight at a time; the rest, from where the eights
        // left the channels (the wrapping sums of as many steps), one by one.
        if constexpr (std::is_same_v<Layout, Pixel8888>) {
            if (count >= kShortestForOctets && kAvx2Run) {
                const int32_t filled = FillGouraudOctets(p, count, start, step);
                p += filled * Layout::kBytes;
                count -= filled;
                // Unsigned arithmetic wraps exactly as the per-pixel adds would. For example, r =
                // 0x00100000 (16) with step 0x8000 and filled 16 gives 0x00180000 (24).
                r = int32_t(uint32_t(r) + uint32_t(step[0]) * uint32_t(filled));
                g = int32_t(uint32_t(g) + uint32_t(step[1]) * uint32_t(filled));
                b = int32_t(uint32_t(b) + uint32_t(step[2]) * uint32_t(filled));
            }
        }
#endif
        for (; count > 0; --count, p += Layout::kBytes) {
            // Shifting right by 16 drops the fraction; 0x00180000 stores channel 24.
            Layout::Store(p, Layout::Pack(r >> 16, g >> 16, b >> 16));
            r += step[0];
            g += step[1];
            b += step[2];
        }
    }
};

template <class Layout> ScreenCorner<3> ToCorner(float x, float y, uint32_t color) {
    int32_t rgb[3];
    Layout::Unpack(color, rgb[0], rgb[1], rgb[2]);
    return {x, y, {float(rgb[0]), float(rgb[1]), float(rgb[2])}};
}

bool MakeVertex(const ScreenCorner<3>& in, SkeletonVertex<3>& vertex) {
    for (int i = 0; i < 3; ++i)
        vertex.a[i] = ToSkeletonChannel(in.a[i]);
    // The channels are written even when false is returned. The && stops at the first coordinate
    // that lies outside the skeleton's range.
    return ToSkeletonPixel(in.x, vertex.x) && ToSkeletonPixel(in.y, vertex.y);
}

} // namespace

void DrawGouraudTriangle(float x0, float y0, uint32_t c0, float x1, float y1, uint32_t c1, float x2,
                         float y2, uint32_t c2, Surface& surface, const RowBand& band) {
    VisitPixelLayout([&](auto layout) {
        using Layout = decltype(layout);
        GouraudShader<Layout> shader;
        // Nothing is drawn when the target cannot be opened for this pixel size.
        if (!shader.target.Open(surface, Layout::kBytes))
            return;
        const ScreenCorner<3> corners[3] = {ToCorner<Layout>(x0, y0, c0),
                                            ToCorner<Layout>(x1, y1, c1),
                                            ToCorner<Layout>(x2, y2, c2)};
        // Runs once for an in-band triangle, or once per fan piece after a cut. A piece is dropped
        // if any of its corners fails to convert.
        FillWithinGuardBand(corners, [&](const auto& a, const auto& b, const auto& c) {
            SkeletonVertex<3> v0, v1, v2;
            if (MakeVertex(a, v0) && MakeVertex(b, v1) && MakeVertex(c, v2))
                RasterizeTriangle(v0, v1, v2, shader.target.width, shader.target.height, band,
                                  shader);
        });
    });
}
