#include "raster/PerspectiveTexturedFill.h"

#include "display/PixelFormat.h"
#include "raster/GuardBandClip.h"
#include "raster/PerspectiveStretches.h"
#include "raster/SkeletonInput.h"
#include "raster/TexelKernels.h"
#include "raster/TexturedShading.h"
#include "raster/TriangleSkeleton.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// The corner attributes the guard band interpolates, in this order: the
// colour channels (Gouraud only), then u/z and v/z in texels, and 1/z.
template <bool kGouraud> struct PerspectiveCorner {
    static constexpr int kTint = kGouraud ? 3 : 0;
    static constexpr int kUz = kTint;
    static constexpr int kVz = kTint + 1;
    static constexpr int kW = kTint + 2;
    static constexpr int kCount = kTint + 3;
};

// Per-pixel work of the three perspective-correct fillers. The skeleton
// carries only the Gouraud colour channels (and, since it carries at least
// one attribute, a zero for the others); the texel position and the depth
// come from the planes of u/z, v/z and 1/z, divided out exactly at the ends
// of every stretch of a span and stepped linearly within it.
template <class Layout, bool kGouraud, bool kDepth>
struct PerspectiveShader : TexturedShading<Layout, kGouraud, kDepth> {
    using Base = TexturedShading<Layout, kGouraud, kDepth>;
    using Corner = PerspectiveCorner<kGouraud>;
    static constexpr int kCount = kGouraud ? 3 : 1;

    PerspectivePlanes planes;
    int32_t y = 0;

    // The planes through three skeleton corners (integer pixels) carrying the
    // attributes of the corners they were made from. False when the corners
    // lie on one line: the skeleton draws nothing for them either.
    bool SetPlanes(const SkeletonVertex<kCount> (&v)[3],
                   const ScreenCorner<Corner::kCount>* const (&c)[3]) {
        const double x1 = double(v[1].x) - v[0].x, y1 = double(v[1].y) - v[0].y;
        const double x2 = double(v[2].x) - v[0].x, y2 = double(v[2].y) - v[0].y;
        const double det = x1 * y2 - x2 * y1;
        if (det == 0)
            return false;
        auto plane = [&](int k) {
            const double f0 = c[0]->a[k], f1 = double(c[1]->a[k]) - f0,
                         f2 = double(c[2]->a[k]) - f0;
            ScreenPlane p;
            p.dx = (f1 * y2 - f2 * y1) / det;
            p.dy = (f2 * x1 - f1 * x2) / det;
            p.atOrigin = f0 - p.dx * v[0].x - p.dy * v[0].y;
            return p;
        };
        PerspectivePlanes& q = planes;
        q.uz = plane(Corner::kUz);
        q.vz = plane(Corner::kVz);
        q.w = plane(Corner::kW);
        q.wLow = q.wHigh = c[0]->a[Corner::kW];
        q.uLow = q.uHigh = c[0]->a[Corner::kUz] / q.wLow;
        q.vLow = q.vHigh = c[0]->a[Corner::kVz] / q.wLow;
        for (int i = 1; i < 3; ++i) {
            const double wi = c[i]->a[Corner::kW];
            const double ui = c[i]->a[Corner::kUz] / wi, vi = c[i]->a[Corner::kVz] / wi;
            q.wLow = std::min(q.wLow, wi), q.wHigh = std::max(q.wHigh, wi);
            q.uLow = std::min(q.uLow, ui), q.uHigh = std::max(q.uHigh, ui);
            q.vLow = std::min(q.vLow, vi), q.vHigh = std::max(q.vHigh, vi);
        }
        // A cut far beyond the screen can round a corner's 1/z to 0; such a
        // piece has no usable texel range. Within it, texels stay inside the
        // skeleton's range, so every 16.16 step between two of them fits.
        const double limit = kSkeletonLimit;
        if (!(q.wLow > 0) || !std::isfinite(q.wHigh) || !(q.uLow == q.uLow) ||
            !(q.vLow == q.vLow) || !(q.uHigh == q.uHigh) || !(q.vHigh == q.vHigh))
            return false;
        q.uLow = std::clamp(q.uLow, -limit, limit), q.uHigh = std::clamp(q.uHigh, -limit, limit);
        q.vLow = std::clamp(q.vLow, -limit, limit), q.vHigh = std::clamp(q.vHigh, -limit, limit);
        return true;
    }

    // A skeleton vertex: the pixel, and the colour channels for Gouraud.
    static bool MakeVertex(const ScreenCorner<Corner::kCount>& in, SkeletonVertex<kCount>& v) {
        if constexpr (kGouraud) {
            for (int i = 0; i < 3; ++i)
                v.a[i] = ToSkeletonChannel(in.a[i]);
        }
        return ToSkeletonPixel(in.x, v.x) && ToSkeletonPixel(in.y, v.y);
    }

    void SetRow(int32_t row) {
        Base::SetRow(row);
        y = row;
    }
    void NextRow() {
        Base::NextRow();
        ++y;
    }

    void Span(int32_t x, int32_t count, const int32_t (&start)[kCount],
              const int32_t (&step)[kCount]) {
        uint8_t* p = this->PixelAt(x);
        uint32_t* depth = this->DepthAt(x);
        SpanStretches<kDepth> stretches(planes, x, y, count);
#if defined(TARNWICK_TEXEL_QUADS)
        if (DrawSegmentedKernel<Layout, kGouraud, kDepth>(p, depth, start, step, this->source,
                                                          stretches))
            return;
#endif
        int32_t a[kCount];
        std::copy(start, start + kCount, a);
        TexelStretches batch;
        while (stretches.Next(batch)) {
            for (int k = 0; k < batch.count; ++k)
                DrawStretch(p, depth, a, step, batch, k);
        }
    }

    // Stretch k of the batch, from p (and depth) on, which both move past
    // it; the Gouraud channels `a` run on across stretches.
    void DrawStretch(uint8_t*& p, uint32_t*& depth, int32_t (&a)[kCount],
                     const int32_t (&step)[kCount], const TexelStretches& batch, int k) {
        const int32_t pixels = batch.Pixels(k);
#if defined(TARNWICK_TEXEL_QUADS)
        if constexpr (kHasTexelKernel<Layout>) {
            // Within a stretch the span is affine: the affine fillers'
            // kernels draw it, with the Gouraud channels running on.
            using Slots = TexelQuadSlots<kGouraud, kDepth>;
            int32_t from[Slots::kCount], by[Slots::kCount];
            if constexpr (kGouraud) {
                for (int c = 0; c < 3; ++c)
                    from[c] = a[c], by[c] = step[c];
            }
            from[Slots::kU] = batch.u[k], by[Slots::kU] = batch.du[k];
            from[Slots::kV] = batch.v[k], by[Slots::kV] = batch.dv[k];
            if constexpr (kDepth) {
                from[Slots::kZ] = static_cast<int32_t>(batch.key[k]);
                by[Slots::kZ] = static_cast<int32_t>(batch.dkey[k]);
            }
            DrawTexelKernel<Layout, kGouraud, kDepth>(p, depth, pixels, from, by, this->source);
            p += pixels * Layout::kBytes;
            if constexpr (kDepth)
                depth += pixels;
            if constexpr (kGouraud) {
                for (int c = 0; c < 3; ++c)
                    a[c] = static_cast<int32_t>(static_cast<uint32_t>(a[c]) +
                                                static_cast<uint32_t>(step[c]) * uint32_t(pixels));
            }
            return;
        }
#endif
        int32_t u = batch.u[k], v = batch.v[k];
        uint32_t key = kDepth ? batch.key[k] : 0;
        for (int32_t i = 0; i < pixels; ++i, p += Layout::kBytes) {
            bool visible = true;
            if constexpr (kDepth) {
                visible = this->DepthPasses(depth++, key);
                key += batch.dkey[k];
            }
            if (visible)
                Layout::Store(p, this->Shade(u, v, a));
            u += batch.du[k];
            v += batch.dv[k];
            if constexpr (kGouraud) {
                for (int c = 0; c < 3; ++c)
                    a[c] += step[c];
            }
        }
    }
};

// The texel coordinate a vertex's texture coordinate names, as the affine
// fillers take it: trunc(size x coordinate) - 1, within the skeleton's range.
bool ToTexel(float coordinate, int32_t size, float& texel) {
    int32_t fixed;
    if (!ToSkeletonTexel(coordinate, size, fixed))
        return false;
    texel = static_cast<float>(fixed / 65536);
    return true;
}

template <class Layout, bool kGouraud>
bool ToCorner(const TexturedInput& in, const TexelRows& texture,
              ScreenCorner<PerspectiveCorner<kGouraud>::kCount>& corner) {
    using Corner = PerspectiveCorner<kGouraud>;
    // 1/z must be a usable number too: a denormal z has none.
    const float w = 1.0f / in.z;
    if (!(in.z > 0) || !std::isfinite(in.z) || !std::isfinite(w))
        return false;
    float u, v;
    if (!ToTexel(in.u, texture.width, u) || !ToTexel(in.v, texture.height, v))
        return false;
    corner.x = in.x;
    corner.y = in.y;
    if constexpr (kGouraud) {
        int32_t rgb[3];
        Layout::Unpack(in.c, rgb[0], rgb[1], rgb[2]);
        for (int i = 0; i < 3; ++i)
            corner.a[i] = static_cast<float>(rgb[i]);
    }
    corner.a[Corner::kUz] = u * w;
    corner.a[Corner::kVz] = v * w;
    corner.a[Corner::kW] = w;
    return true;
}

template <bool kGouraud, bool kDepth>
void DrawPerspective(const TexturedInput (&in)[3], uint32_t color, Surface& surface,
                     const TexelRows& texture, const RowBand& band) {
    VisitPixelLayout([&](auto layout) {
        using Layout = decltype(layout);
        using Shader = PerspectiveShader<Layout, kGouraud, kDepth>;
        using Corner = ScreenCorner<PerspectiveCorner<kGouraud>::kCount>;
        Shader shader;
        if (!shader.Open(surface, texture, color))
            return;
        Corner corners[3];
        for (int i = 0; i < 3; ++i)
            if (!ToCorner<Layout, kGouraud>(in[i], texture, corners[i]))
                return;
        FillWithinGuardBand(corners, [&](const Corner& a, const Corner& b, const Corner& c) {
            SkeletonVertex<Shader::kCount> v[3];
            const Corner* const pieces[3] = {&a, &b, &c};
            if (Shader::MakeVertex(a, v[0]) && Shader::MakeVertex(b, v[1]) &&
                Shader::MakeVertex(c, v[2]) && shader.SetPlanes(v, pieces))
                RasterizeTexturedTriangle<Layout>(v, band, shader);
        });
    });
}

} // namespace

void DrawTexturedTrianglePerspective(float x0, float y0, float z0, float u0, float v0, float x1,
                                     float y1, float z1, float u1, float v1, float x2, float y2,
                                     float z2, float u2, float v2, uint32_t color, Surface& surface,
                                     const TexelRows& texture, const RowBand& band) {
    const TexturedInput in[3] = {
        {x0, y0, z0, u0, v0, 0}, {x1, y1, z1, u1, v1, 0}, {x2, y2, z2, u2, v2, 0}};
    DrawPerspective<false, false>(in, color, surface, texture, band);
}

void DrawGouraudTexturedTrianglePerspective(float x0, float y0, float z0, uint32_t c0, float u0,
                                            float v0, float x1, float y1, float z1, uint32_t c1,
                                            float u1, float v1, float x2, float y2, float z2,
                                            uint32_t c2, float u2, float v2, Surface& surface,
                                            const TexelRows& texture, const RowBand& band) {
    const TexturedInput in[3] = {
        {x0, y0, z0, u0, v0, c0}, {x1, y1, z1, u1, v1, c1}, {x2, y2, z2, u2, v2, c2}};
    DrawPerspective<true, false>(in, 0, surface, texture, band);
}

void DrawTexturedTriangleZPerspective(float x0, float y0, float z0, float u0, float v0, float x1,
                                      float y1, float z1, float u1, float v1, float x2, float y2,
                                      float z2, float u2, float v2, uint32_t color,
                                      Surface& surface, const TexelRows& texture,
                                      const RowBand& band) {
    const TexturedInput in[3] = {
        {x0, y0, z0, u0, v0, 0}, {x1, y1, z1, u1, v1, 0}, {x2, y2, z2, u2, v2, 0}};
    DrawPerspective<false, true>(in, color, surface, texture, band);
}

uint32_t PerspectiveDepthKey(float z) {
    return PerspectiveKeyOfW(1.0 / std::max(static_cast<double>(z), 1.0 / 256));
}
