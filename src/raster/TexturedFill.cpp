/*
 * Draws affine textured triangles into a surface: flat-tinted, Gouraud-shaded, or flat-tinted and
 * depth-tested. Each public entry packs its three corners and hands them to DrawTextured.
 * DrawTextured picks the surface's pixel layout, opens a shader on the surface and texture, and
 * turns the corners into plain float attributes for the guard band. Each triangle the guard band
 * yields is converted to skeleton vertices and rasterized, and the rows end in
 * TexturedShader::Span.
 */
#include "raster/TexturedFill.h"

#include "display/PixelFormat.h"
#include "raster/GuardBandClip.h"
#include "raster/SkeletonInput.h"
#include "raster/TexelKernels.h"
#include "raster/TexturedShading.h"
#include "raster/TriangleSkeleton.h"

#include <algorithm>
#include <type_traits>

namespace {

// Per-pixel work of the three affine textured fillers. The attributes are,
// in order: the colour channels (Gouraud only), the texel coordinates u and
// v, and the depth (depth-tested only).
template <class Layout, bool kGouraud, bool kDepth>
struct TexturedShader : TexturedShading<Layout, kGouraud, kDepth> {
    // Slots in order: with Gouraud and depth, u, v and z are 3, 4 and 5 and kCount is 6; flat
    // without depth gives u 0, v 1 and kCount 2.
    static constexpr int kTint = kGouraud ? 3 : 0;
    static constexpr int kU = kTint;
    static constexpr int kV = kTint + 1;
    static constexpr int kZ = kTint + 2;
    static constexpr int kCount = kTint + 2 + (kDepth ? 1 : 0);

    void Span(int32_t x, int32_t count, const int32_t (&start)[kCount],
              const int32_t (&step)[kCount]) {
        uint8_t* p = this->PixelAt(x);
        uint32_t* depth = this->DepthAt(x);
#if defined(TARNWICK_TEXEL_QUADS)
        // The kernel is handed the whole span, so returning leaves nothing for the scalar loop
        // below.
        if constexpr (kHasTexelKernel<Layout>) {
            DrawTexelKernel<Layout, kGouraud, kDepth>(p, depth, count, start, step, this->source);
            return;
        }
#endif
        // A copy, because start is read-only and the loop steps the attributes in place.
        int32_t a[kCount];
        std::copy(start, start + kCount, a);
        for (; count > 0; --count, p += Layout::kBytes) {
            bool visible = true;
            if constexpr (kDepth)
                visible = this->DepthPasses(depth++, static_cast<uint32_t>(a[kZ]));
            if (visible)
                Layout::Store(p, this->Shade(a[kU], a[kV], a));
            // Every attribute steps even when the pixel is hidden, so the next pixel's values are
            // still right.
            for (int i = 0; i < kCount; ++i)
                a[i] += step[i];
        }
    }
};

// The corner as the guard band sees it: the attributes in the shader's
// order, as plain numbers (colour channels, texture coordinates, depth).
template <class Layout, class Shader>
ScreenCorner<Shader::kCount> ToCorner(const TexturedInput& in) {
    ScreenCorner<Shader::kCount> corner;
    corner.x = in.x;
    corner.y = in.y;
    if constexpr (Shader::kTint == 3) {
        int32_t rgb[3];
        // The packed corner colour is split by the layout's own unpacker, so the channels are in
        // that layout's range.
        Layout::Unpack(in.c, rgb[0], rgb[1], rgb[2]);
        for (int i = 0; i < 3; ++i)
            corner.a[i] = static_cast<float>(rgb[i]);
    }
    corner.a[Shader::kU] = in.u;
    corner.a[Shader::kV] = in.v;
    if constexpr (Shader::kCount > Shader::kZ)
        corner.a[Shader::kZ] = in.z;
    return corner;
}

template <class Shader, int N>
bool MakeVertex(const ScreenCorner<N>& in, const TexelRows& texture, SkeletonVertex<N>& vertex) {
    if constexpr (Shader::kTint == 3) {
        for (int i = 0; i < 3; ++i)
            vertex.a[i] = ToSkeletonChannel(in.a[i]);
    }
    if constexpr (Shader::kCount > Shader::kZ) {
        // A depth that fails conversion rejects the vertex before its position and texel
        // coordinates are looked at.
        if (!ToSkeletonDepth(in.a[Shader::kZ], vertex.a[Shader::kZ]))
            return false;
    }
    // The && stops at the first failing conversion; u and v are converted against the texture's
    // width and height.
    return ToSkeletonPixel(in.x, vertex.x) && ToSkeletonPixel(in.y, vertex.y) &&
           ToSkeletonTexel(in.a[Shader::kU], texture.width, vertex.a[Shader::kU]) &&
           ToSkeletonTexel(in.a[Shader::kV], texture.height, vertex.a[Shader::kV]);
}

template <bool kGouraud, bool kDepth>
void DrawTextured(const TexturedInput (&in)[3], uint32_t color, Surface& surface,
                  const TexelRows& texture, const RowBand& band) {
    VisitPixelLayout([&](auto layout) {
        using Layout = decltype(layout);
        using Shader = TexturedShader<Layout, kGouraud, kDepth>;
        constexpr int N = Shader::kCount;
        Shader shader;
        // If the shader cannot open on this surface and texture, nothing is drawn.
        if (!shader.Open(surface, texture, color))
            return;
        const ScreenCorner<N> corners[3] = {ToCorner<Layout, Shader>(in[0]),
                                            ToCorner<Layout, Shader>(in[1]),
                                            ToCorner<Layout, Shader>(in[2])};
        FillWithinGuardBand(corners, [&](const auto& a, const auto& b, const auto& c) {
            SkeletonVertex<N> v[3];
            // A vertex that fails conversion drops only this piece; other pieces from the guard
            // band are still drawn.
            if (MakeVertex<Shader>(a, texture, v[0]) && MakeVertex<Shader>(b, texture, v[1]) &&
                MakeVertex<Shader>(c, texture, v[2]))
                RasterizeTexturedTriangle<Layout>(v, band, shader);
        });
    });
}

} // namespace

void DrawTexturedTriangle(float x0, float y0, float u0, float v0, float x1, float y1, float u1,
                          float v1, float x2, float y2, float u2, float v2, uint32_t color,
                          Surface& surface, const TexelRows& texture, const RowBand& band) {
    // Unused fields stay 0: no depth here, and the colour comes once through color rather than per
    // corner.
    const TexturedInput in[3] = {
        {x0, y0, 0, u0, v0, 0}, {x1, y1, 0, u1, v1, 0}, {x2, y2, 0, u2, v2, 0}};
    DrawTextured<false, false>(in, color, surface, texture, band);
}

void DrawGouraudTexturedTriangle(float x0, float y0, uint32_t c0, float u0, float v0, float x1,
                                 float y1, uint32_t c1, float u1, float v1, float x2, float y2,
                                 uint32_t c2, float u2, float v2, Surface& surface,
                                 const TexelRows& texture, const RowBand& band) {
    const TexturedInput in[3] = {
        {x0, y0, 0, u0, v0, c0}, {x1, y1, 0, u1, v1, c1}, {x2, y2, 0, u2, v2, c2}};
    // The Gouraud filler takes its colour from the corners, so the single colour argument is 0.
    DrawTextured<true, false>(in, 0, surface, texture, band);
}

void DrawTexturedTriangleZ(float x0, float y0, float z0, float u0, float v0, float x1, float y1,
                           float z1, float u1, float v1, float x2, float y2, float z2, float u2,
                           float v2, uint32_t color, Surface& surface, const TexelRows& texture,
                           const RowBand& band) {
    const TexturedInput in[3] = {
        {x0, y0, z0, u0, v0, 0}, {x1, y1, z1, u1, v1, 0}, {x2, y2, z2, u2, v2, 0}};
    DrawTextured<false, true>(in, color, surface, texture, band);
}
