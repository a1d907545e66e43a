#include "raster/PerspectiveTexturedFill.h"

#include "display/PixelFormat.h"
#include "raster/GuardBandClip.h"
#include "raster/SkeletonInput.h"
#include "raster/TexelKernels.h"
#include "raster/TexelSegment.h"
#include "raster/TexturedShading.h"
#include "raster/TriangleSkeleton.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// Pixels between two exact divides along a span.
constexpr int32_t kSegment = 16;

// 1/z in the depth buffer's fixed point.
constexpr double kDepthScale = 16777216.0; // 2^24
constexpr double kLargestDepthValue = 4294967295.0;

uint32_t DepthKeyOf(double w) {
    return 0xFFFFFFFFu - static_cast<uint32_t>(std::min(w * kDepthScale, kLargestDepthValue));
}

// A texel coordinate (in texels, within the skeleton's range) as the 16.16
// value the texel fetch takes: rounded to the nearest texel, as the affine
// fillers' biased values are. The offset makes the truncation a floor.
int32_t ToFetchTexel(double texel) {
    constexpr double kOffset = 1073741824.0; // 2^30, beyond 8191 x 65536
    return static_cast<int32_t>(texel * 65536.0 + kOffset) - static_cast<int32_t>(kOffset) + 32768;
}

// A quantity that varies linearly across the screen: its value at pixel
// (x, y) is atOrigin + dx * x + dy * y.
struct ScreenPlane {
    double atOrigin = 0, dx = 0, dy = 0;
};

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
// of every segment of a span and stepped linearly within it.
template <class Layout, bool kGouraud, bool kDepth>
struct PerspectiveShader : TexturedShading<Layout, kGouraud, kDepth> {
    using Base = TexturedShading<Layout, kGouraud, kDepth>;
    using Corner = PerspectiveCorner<kGouraud>;
    static constexpr int kCount = kGouraud ? 3 : 1;

    ScreenPlane uz, vz, w;
    // The triangle's own ranges: extrapolating a plane half a pixel past an
    // edge must not reach a texel (or a depth) the triangle does not have,
    // nor divide by a 1/z near zero.
    double wLow = 0, wHigh = 0, uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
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
        uz = plane(Corner::kUz);
        vz = plane(Corner::kVz);
        w = plane(Corner::kW);
        wLow = wHigh = c[0]->a[Corner::kW];
        uLow = uHigh = c[0]->a[Corner::kUz] / wLow;
        vLow = vHigh = c[0]->a[Corner::kVz] / wLow;
        for (int i = 1; i < 3; ++i) {
            const double wi = c[i]->a[Corner::kW];
            const double ui = c[i]->a[Corner::kUz] / wi, vi = c[i]->a[Corner::kVz] / wi;
            wLow = std::min(wLow, wi), wHigh = std::max(wHigh, wi);
            uLow = std::min(uLow, ui), uHigh = std::max(uHigh, ui);
            vLow = std::min(vLow, vi), vHigh = std::max(vHigh, vi);
        }
        // A cut far beyond the screen can round a corner's 1/z to 0; such a
        // piece has no usable texel range. Within it, texels stay inside the
        // skeleton's range, so every 16.16 step between two of them fits.
        const double limit = kSkeletonLimit;
        if (!(wLow > 0) || !std::isfinite(wHigh) || !(uLow == uLow) || !(vLow == vLow) ||
            !(uHigh == uHigh) || !(vHigh == vHigh))
            return false;
        uLow = std::clamp(uLow, -limit, limit), uHigh = std::clamp(uHigh, -limit, limit);
        vLow = std::clamp(vLow, -limit, limit), vHigh = std::clamp(vHigh, -limit, limit);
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

    // The exact texel position (in texels) and depth key at a point of the
    // planes.
    struct Exact {
        double u, v;
        uint32_t key;
    };
    Exact At(double uzValue, double vzValue, double wValue) const {
        const double wc = std::clamp(wValue, wLow, wHigh);
        const double z = 1.0 / wc;
        return {std::clamp(uzValue * z, uLow, uHigh), std::clamp(vzValue * z, vLow, vHigh),
                kDepth ? DepthKeyOf(wc) : 0u};
    }

    // The stretches of one span, in order: each starts and ends on an exact
    // divide, so the texel coordinates and depth keys step linearly within
    // it. The divide of a stretch's end is done when the stretch before it
    // is handed out, so that it overlaps that stretch's pixels.
    class Segments {
      public:
        Segments(const PerspectiveShader& shader, int32_t x, int32_t count)
            : shader(shader), count(count) {
            pu = shader.uz.atOrigin + shader.uz.dy * shader.y + shader.uz.dx * x;
            pv = shader.vz.atOrigin + shader.vz.dy * shader.y + shader.vz.dx * x;
            pw = shader.w.atOrigin + shader.w.dy * shader.y + shader.w.dx * x;
            from = shader.At(pu, pv, pw);
            n = std::min(count, kSegment);
            to = Advance(n);
        }

        // The next stretch, or false after the last.
        bool Next(TexelSegment& s) {
            if (n == 0)
                return false;
            const double perPixel = n == kSegment ? 1.0 / kSegment : 1.0 / n;
            // Both ends lie within the clamped ranges, so every value
            // between them stays inside 32 bits.
            s.count = n;
            s.u = ToFetchTexel(from.u);
            s.v = ToFetchTexel(from.v);
            s.du = static_cast<int32_t>((to.u - from.u) * (65536.0 * perPixel));
            s.dv = static_cast<int32_t>((to.v - from.v) * (65536.0 * perPixel));
            s.key = from.key;
            // The key's steps are whole numbers that may be negative; only
            // their low 32 bits take part, in wrapping arithmetic.
            s.dkey = kDepth ? static_cast<uint32_t>(static_cast<int64_t>(
                                  (double(to.key) - double(from.key)) * perPixel))
                            : 0u;
            count -= n;
            const int32_t next = std::min(count, kSegment);
            const Exact after = next > 0 ? Advance(next) : to;
            from = to;
            to = after;
            n = next;
            return true;
        }

      private:
        Exact Advance(int32_t pixels) {
            pu += shader.uz.dx * pixels;
            pv += shader.vz.dx * pixels;
            pw += shader.w.dx * pixels;
            return shader.At(pu, pv, pw);
        }

        const PerspectiveShader& shader;
        double pu = 0, pv = 0, pw = 0;
        Exact from{}, to{};
        int32_t n = 0, count = 0;
    };

    void Span(int32_t x, int32_t count, const int32_t (&start)[kCount],
              const int32_t (&step)[kCount]) {
        uint8_t* p = this->PixelAt(x);
        uint32_t* depth = this->DepthAt(x);
        Segments segments(*this, x, count);
#if defined(TARNWICK_TEXEL_OCTETS)
        if constexpr (std::is_same_v<Layout, Pixel8888>) {
            if (kTexelOctetsRun) {
                DrawSegmentedOctets<kGouraud, kDepth>(p, depth, start, step,
                                                      TexelQuadSourceOf(*this), segments);
                return;
            }
        }
#endif
        int32_t a[kCount];
        std::copy(start, start + kCount, a);
        TexelSegment s;
        while (segments.Next(s)) {
#if defined(TARNWICK_TEXEL_QUADS)
            if constexpr (kHasTexelKernel<Layout>) {
                // Within a stretch the span is affine: the affine fillers'
                // kernels draw it, with the Gouraud channels running on.
                using Slots = TexelQuadSlots<kGouraud, kDepth>;
                int32_t from[Slots::kCount], by[Slots::kCount];
                if constexpr (kGouraud) {
                    for (int k = 0; k < 3; ++k)
                        from[k] = a[k], by[k] = step[k];
                }
                from[Slots::kU] = s.u, by[Slots::kU] = s.du;
                from[Slots::kV] = s.v, by[Slots::kV] = s.dv;
                if constexpr (kDepth) {
                    from[Slots::kZ] = static_cast<int32_t>(s.key);
                    by[Slots::kZ] = static_cast<int32_t>(s.dkey);
                }
                DrawTexelKernel<Layout, kGouraud, kDepth>(p, depth, s.count, from, by,
                                                          TexelQuadSourceOf(*this));
                p += s.count * Layout::kBytes;
                if constexpr (kDepth)
                    depth += s.count;
                if constexpr (kGouraud) {
                    for (int k = 0; k < 3; ++k)
                        a[k] = static_cast<int32_t>(static_cast<uint32_t>(a[k]) +
                                                    static_cast<uint32_t>(step[k]) *
                                                        uint32_t(s.count));
                }
                continue;
            }
#endif
            int32_t u = s.u, v = s.v;
            uint32_t key = s.key;
            for (int32_t i = 0; i < s.count; ++i, p += Layout::kBytes) {
                bool visible = true;
                if constexpr (kDepth) {
                    visible = this->DepthPasses(depth++, key);
                    key += s.dkey;
                }
                if (visible)
                    Layout::Store(p, this->Shade(u, v, a));
                u += s.du;
                v += s.dv;
                if constexpr (kGouraud) {
                    for (int k = 0; k < 3; ++k)
                        a[k] += step[k];
                }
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
                RasterizeTriangle(v[0], v[1], v[2], shader.target.width, shader.target.height, band,
                                  shader);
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
    return DepthKeyOf(1.0 / std::max(static_cast<double>(z), 1.0 / 256));
}
