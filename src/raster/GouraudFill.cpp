#include "raster/GouraudFill.h"

#include "display/PixelFormat.h"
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

template <class Layout>
bool MakeVertex(float x, float y, uint32_t color, SkeletonVertex<3>& vertex) {
    int32_t r, g, b;
    Layout::Unpack(color, r, g, b);
    vertex.a[0] = r * 65536;
    vertex.a[1] = g * 65536;
    vertex.a[2] = b * 65536;
    return ToSkeletonPixel(x, vertex.x) && ToSkeletonPixel(y, vertex.y);
}

} // namespace

void DrawGouraudTriangle(float x0, float y0, uint32_t c0, float x1, float y1, uint32_t c1, float x2,
                         float y2, uint32_t c2, Surface& surface, const RowBand& band) {
    VisitPixelLayout([&](auto layout) {
        using Layout = decltype(layout);
        GouraudShader<Layout> shader;
        SkeletonVertex<3> v0, v1, v2;
        if (!shader.target.Open(surface, Layout::kBytes) || !MakeVertex<Layout>(x0, y0, c0, v0) ||
            !MakeVertex<Layout>(x1, y1, c1, v1) || !MakeVertex<Layout>(x2, y2, c2, v2))
            return;
        RasterizeTriangle(v0, v1, v2, shader.target.width, shader.target.height, band, shader);
    });
}
