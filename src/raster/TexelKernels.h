#pragma once

#include "display/PixelFormat.h"
#include "raster/RowBand.h"
#include "raster/TexelOctets.h"
#include "raster/TexelWords.h"
#include "raster/TriangleSkeleton.h"

#include <type_traits>

// The vector kernel that draws textured spans of a pixel layout, for both the
// affine and the perspective-correct fillers: the 32-bit kernels (eight
// pixels with AVX2, else four) and the 16-bit ones. Layouts without one (24
// bits, or a processor without SSE2) keep the one-pixel shader.
#if defined(TARNWICK_TEXEL_QUADS)
template <class Layout>
inline constexpr bool kHasTexelKernel =
    std::is_same_v<Layout, Pixel8888> || std::is_same_v<Layout, Pixel565> ||
    std::is_same_v<Layout, Pixel555>;

template <class Layout, bool kGouraud, bool kDepth, int N>
inline void DrawTexelKernel(uint8_t* p, uint32_t* depth, int32_t count, const int32_t (&a)[N],
                            const int32_t (&step)[N], const TexelSource& source) {
    if constexpr (std::is_same_v<Layout, Pixel8888>)
        DrawTexelSpanFast<kGouraud, kDepth>(p, depth, count, a, step, source);
    else if constexpr (std::is_same_v<Layout, Pixel565>)
        DrawTexelWords<Fields565, kGouraud, kDepth>(p, depth, count, a, step, source);
    else
        DrawTexelWords<Fields555, kGouraud, kDepth>(p, depth, count, a, step, source);
}

// A perspective-correct span through the kernels that take its stretches in
// batches: the eight-pixel ones where the processor has AVX2, the 16-bit
// ones always. False, with nothing drawn, where there are none.
template <class Layout, bool kGouraud, bool kDepth, class Stretches>
inline bool DrawSegmentedKernel(uint8_t* p, uint32_t* depth, const int32_t* shade,
                                const int32_t* shadeStep, const TexelSource& source,
                                Stretches& stretches) {
    if constexpr (std::is_same_v<Layout, Pixel8888>) {
#if defined(TARNWICK_TEXEL_OCTETS)
        if (kAvx2Run) {
            DrawSegmentedOctets<kGouraud, kDepth>(p, depth, shade, shadeStep, source, stretches);
            return true;
        }
#endif
        return false;
    } else if constexpr (std::is_same_v<Layout, Pixel565>) {
        DrawSegmentedWords<Fields565, kGouraud, kDepth>(p, depth, shade, shadeStep, source,
                                                        stretches);
        return true;
    } else if constexpr (std::is_same_v<Layout, Pixel555>) {
        DrawSegmentedWords<Fields555, kGouraud, kDepth>(p, depth, shade, shadeStep, source,
                                                        stretches);
        return true;
    }
    return false;
}
#else
template <class Layout> inline constexpr bool kHasTexelKernel = false;
#endif

#if defined(TARNWICK_TEXEL_OCTETS)
// The skeleton and everything it calls, compiled for AVX2 as one piece.
template <int N, class Shader>
[[gnu::target("avx2"), gnu::flatten]] void
RasterizeTriangleForAvx2(const SkeletonVertex<N> (&v)[3], const RowBand& band, Shader& shader) {
    RasterizeTriangle(v[0], v[1], v[2], shader.target.width, shader.target.height, band, shader);
}
#endif

// A textured triangle through the skeleton. Where the processor has AVX2,
// the 32-bit fillers take the skeleton, the shader and its kernels compiled
// for AVX2 as one piece: the short spans' quads then use VEX encodings and
// the eight-pixel kernel is inlined instead of called (a sixth faster on
// triangles of 50 and 500 pixels here). The arithmetic is integer, or float
// without fused multiply-adds, so the pixels are the same either way.
template <class Layout, int N, class Shader>
void RasterizeTexturedTriangle(const SkeletonVertex<N> (&v)[3], const RowBand& band,
                               Shader& shader) {
#if defined(TARNWICK_TEXEL_OCTETS)
    if constexpr (std::is_same_v<Layout, Pixel8888>) {
        if (kAvx2Run) {
            RasterizeTriangleForAvx2(v, band, shader);
            return;
        }
    }
#endif
    RasterizeTriangle(v[0], v[1], v[2], shader.target.width, shader.target.height, band, shader);
}
