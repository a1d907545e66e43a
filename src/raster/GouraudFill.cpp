#include "raster/GouraudFill.h"

#include "display/PixelFormat.h"
#include "raster/GuardBandClip.h"
#include "raster/RasterTarget.h"
#include "raster/SkeletonInput.h"
#include "raster/TriangleSkeleton.h"

namespace {

template <class Layout> struct GouraudShader : RowCursor {
    void Span(int32_t x, int32_t count, const int32_t (&start)[3], const int32_t (&step)[3]) {
        uint8_t* p = row + x * Layout::kBytes;
        int32_t r = start[0], g = start[1], b = start[2];
        for (; count > 0; --count, p += Layout::kBytes) {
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
    return ToSkeletonPixel(in.x, vertex.x) && ToSkeletonPixel(in.y, vertex.y);
}

} // namespace

void DrawGouraudTriangle(float x0, float y0, uint32_t c0, float x1, float y1, uint32_t c1, float x2,
                         float y2, uint32_t c2, Surface& surface, const RowBand& band) {
    VisitPixelLayout([&](auto layout) {
        using Layout = decltype(layout);
        GouraudShader<Layout> shader;
        if (!shader.target.Open(surface, Layout::kBytes))
            return;
        const ScreenCorner<3> corners[3] = {ToCorner<Layout>(x0, y0, c0),
                                            ToCorner<Layout>(x1, y1, c1),
                                            ToCorner<Layout>(x2, y2, c2)};
        FillWithinGuardBand(corners, [&](const auto& a, const auto& b, const auto& c) {
            SkeletonVertex<3> v0, v1, v2;
            if (MakeVertex(a, v0) && MakeVertex(b, v1) && MakeVertex(c, v2))
                RasterizeTriangle(v0, v1, v2, shader.target.width, shader.target.height, band,
                                  shader);
        });
    });
}
