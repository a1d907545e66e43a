#pragma once

#include "platform/CpuFeatures.h"
#include "raster/TexelStretches.h"

#include <algorithm>
#include <cstdint>

#if defined(TARNWICK_AVX2_PATHS)
#include <immintrin.h>
#endif

// A quantity that varies linearly across the screen: its value at pixel
// (x, y) is atOrigin + dx * x + dy * y.
struct ScreenPlane {
    double atOrigin = 0, dx = 0, dy = 0;
};

// What a perspective-correct triangle's spans are divided out from: the
// planes of u/z and v/z (in texels) and of 1/z, and the triangle's own
// ranges of 1/z and of the texel coordinates. Extrapolating a plane half a
// pixel past an edge must not reach a texel (or a depth) the triangle does
// not have, nor divide by a 1/z near zero.
struct PerspectivePlanes {
    ScreenPlane uz, vz, w;
    double wLow = 0, wHigh = 0, uLow = 0, uHigh = 0, vLow = 0, vHigh = 0;
};

namespace perspective_stretches {

// 1/z in the depth buffer's fixed point.
constexpr double kDepthScale = 16777216.0; // 2^24
constexpr double kLargestDepthValue = 4294967295.0;
// Added before a texel coordinate is truncated, so that the truncation is a
// floor: 2^30, beyond 8191 x 65536.
constexpr double kFetchOffset = 1073741824.0;

} // namespace perspective_stretches

// The depth key of a 1/z: nearer is smaller.
inline uint32_t PerspectiveKeyOfW(double w) {
    using namespace perspective_stretches;
    return 0xFFFFFFFFu - static_cast<uint32_t>(std::min(w * kDepthScale, kLargestDepthValue));
}

// A texel coordinate (in texels, within the skeleton's range) as the 16.16
// value the texel fetch takes: rounded to the nearest texel, as the affine
// fillers' biased values are.
inline int32_t ToFetchTexel(double texel) {
    using namespace perspective_stretches;
    return static_cast<int32_t>(texel * 65536.0 + kFetchOffset) -
           static_cast<int32_t>(kFetchOffset) + 32768;
}

// The stretches of one span, batch by batch, in order. The AVX2 path divides
// four stretch ends at once; it computes every value with the same
// operations, in the same order, as the one-by-one path, so both give the
// same bits.
template <bool kDepth> class SpanStretches {
  public:
    SpanStretches(const PerspectivePlanes& planes, int32_t x, int32_t y, int32_t count)
        : planes(planes), count(count) {
        pu = planes.uz.atOrigin + planes.uz.dy * y + planes.uz.dx * x;
        pv = planes.vz.atOrigin + planes.vz.dy * y + planes.vz.dx * x;
        pw = planes.w.atOrigin + planes.w.dy * y + planes.w.dx * x;
        from = At(pu, pv, pw);
    }

    // The next batch, or false after the last.
    bool Next(TexelStretches& out) {
        if (count == 0)
            return false;
#if defined(TARNWICK_AVX2_PATHS)
        if (kAvx2Run) {
            NextFourAtATime(out);
            return true;
        }
#endif
        NextOneByOne(out);
        return true;
    }

  private:
    // The exact texel position (in texels) and depth key at a point of the
    // planes.
    struct Exact {
        double u, v;
        uint32_t key;
    };
    Exact At(double uz, double vz, double w) const {
        const double wc = std::clamp(w, planes.wLow, planes.wHigh);
        const double z = 1.0 / wc;
        return {std::clamp(uz * z, planes.uLow, planes.uHigh),
                std::clamp(vz * z, planes.vLow, planes.vHigh), kDepth ? PerspectiveKeyOfW(wc) : 0u};
    }

    // The pixels of the next stretch, and the planes moved past them.
    int32_t Advance() {
        const int32_t n = std::min(count, kStretchPixels);
        pu += planes.uz.dx * n;
        pv += planes.vz.dx * n;
        pw += planes.w.dx * n;
        count -= n;
        return n;
    }

    void NextOneByOne(TexelStretches& out) {
        int m = 0;
        int32_t n = 0;
        for (; m < kStretchBatch && count > 0; ++m) {
            n = Advance();
            const Exact to = At(pu, pv, pw);
            // Both ends lie within the clamped ranges, so every value
            // between them stays inside 32 bits.
            const double perPixel = 1.0 / n;
            out.u[m] = ToFetchTexel(from.u);
            out.v[m] = ToFetchTexel(from.v);
            out.du[m] = static_cast<int32_t>((to.u - from.u) * (65536.0 * perPixel));
            out.dv[m] = static_cast<int32_t>((to.v - from.v) * (65536.0 * perPixel));
            // The key's steps are whole numbers that may be negative; only
            // their low 32 bits take part, in wrapping arithmetic.
            out.key[m] = from.key;
            out.dkey[m] = kDepth ? static_cast<uint32_t>(static_cast<int64_t>(
                                       (double(to.key) - double(from.key)) * perPixel))
                                 : 0u;
            from = to;
        }
        out.count = m;
        out.lastPixels = n;
    }

#if defined(TARNWICK_AVX2_PATHS)
    // Four lanes of At: std::clamp(v, lo, hi) is max(lo, v), then min(hi, .)
    // with the operands in this order, and std::min(a, b) is min(b, a).
    // The depth lanes hold the whole number the key is subtracted from.
    [[gnu::target("avx2"), gnu::always_inline]] void FourAt(const double* uz, const double* vz,
                                                            const double* w, double* u, double* v,
                                                            double* depth) const {
        using namespace perspective_stretches;
        const __m256d wc =
            _mm256_min_pd(_mm256_set1_pd(planes.wHigh),
                          _mm256_max_pd(_mm256_set1_pd(planes.wLow), _mm256_loadu_pd(w)));
        const __m256d z = _mm256_div_pd(_mm256_set1_pd(1.0), wc);
        _mm256_storeu_pd(u,
                         Clamp(_mm256_mul_pd(_mm256_loadu_pd(uz), z), planes.uLow, planes.uHigh));
        _mm256_storeu_pd(v,
                         Clamp(_mm256_mul_pd(_mm256_loadu_pd(vz), z), planes.vLow, planes.vHigh));
        if constexpr (kDepth) {
            const __m256d scaled = _mm256_min_pd(_mm256_set1_pd(kLargestDepthValue),
                                                 _mm256_mul_pd(wc, _mm256_set1_pd(kDepthScale)));
            _mm256_storeu_pd(depth,
                             _mm256_round_pd(scaled, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
        }
    }

    // Lanes: the last lane of `before`, then the first three of `after`.
    [[gnu::target("avx2"), gnu::always_inline]] static __m256d Preceding(__m256d before,
                                                                         __m256d after) {
        return _mm256_blend_pd(_mm256_permute4x64_pd(after, 0x90),
                               _mm256_permute4x64_pd(before, 0xFF), 0x1);
    }

    [[gnu::target("avx2"), gnu::always_inline]] static __m256d Clamp(__m256d x, double low,
                                                                     double high) {
        return _mm256_min_pd(_mm256_set1_pd(high), _mm256_max_pd(_mm256_set1_pd(low), x));
    }

    // The low 32 bits of four whole numbers of magnitude below 2^51: added
    // to 1.5 x 2^52 they are exact, and their two's complement sits in the
    // low bits of the sum.
    [[gnu::target("avx2"), gnu::always_inline]] static __m128i LowWords(__m256d whole) {
        const __m256d magic = _mm256_set1_pd(6755399441055744.0);
        const __m256i bits = _mm256_castpd_si256(_mm256_add_pd(whole, magic));
        const __m256i evens =
            _mm256_permutevar8x32_epi32(bits, _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0));
        return _mm256_castsi256_si128(evens);
    }

    [[gnu::target("avx2"), gnu::always_inline]] static void Store(int32_t* to, __m128i lanes) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), lanes);
    }

    [[gnu::target("avx2"), gnu::always_inline]] static __m128i FourFetchTexels(__m256d texels) {
        using namespace perspective_stretches;
        const __m128i offset = _mm_set1_epi32(static_cast<int32_t>(kFetchOffset) - 32768);
        const __m256d shifted = _mm256_add_pd(_mm256_mul_pd(texels, _mm256_set1_pd(65536.0)),
                                              _mm256_set1_pd(kFetchOffset));
        return _mm_sub_epi32(_mm256_cvttpd_epi32(shifted), offset);
    }

    [[gnu::target("avx2")]] void NextFourAtATime(TexelStretches& out) {
        // The planes at the end of each stretch, summed in order as the
        // one-by-one path sums them; lanes past the last repeat it.
        constexpr int kLanes = kStretchBatch + 3;
        alignas(32) double endUz[kLanes], endVz[kLanes], endW[kLanes], perPixel[kLanes];
        // Locals, so that the sums stay in registers rather than going
        // through memory the stores below might share. Whole stretches
        // first, then the span's short last one.
        double uz = pu, vz = pv, w = pw;
        const double uzStep = planes.uz.dx * kStretchPixels, vzStep = planes.vz.dx * kStretchPixels,
                     wStep = planes.w.dx * kStretchPixels;
        const int whole = std::min(count / kStretchPixels, kStretchBatch);
        int e = 0;
        // Four at a time into whole vectors, which the divides below then
        // load as they were stored.
        for (; e + 4 <= whole; e += 4) {
            const double u1 = uz + uzStep, u2 = u1 + uzStep, u3 = u2 + uzStep;
            const double v1 = vz + vzStep, v2 = v1 + vzStep, v3 = v2 + vzStep;
            const double w1 = w + wStep, w2 = w1 + wStep, w3 = w2 + wStep;
            uz = u3 + uzStep, vz = v3 + vzStep, w = w3 + wStep;
            _mm256_store_pd(endUz + e, _mm256_setr_pd(u1, u2, u3, uz));
            _mm256_store_pd(endVz + e, _mm256_setr_pd(v1, v2, v3, vz));
            _mm256_store_pd(endW + e, _mm256_setr_pd(w1, w2, w3, w));
            _mm256_store_pd(perPixel + e, _mm256_set1_pd(1.0 / kStretchPixels));
        }
        for (; e < whole; ++e) {
            uz += uzStep, vz += vzStep, w += wStep;
            endUz[e] = uz, endVz[e] = vz, endW[e] = w;
            perPixel[e] = 1.0 / kStretchPixels;
        }
        int32_t left = count - whole * kStretchPixels;
        int m = whole;
        int32_t n = kStretchPixels;
        if (m < kStretchBatch && left > 0) {
            n = left;
            left = 0;
            uz += planes.uz.dx * n, vz += planes.vz.dx * n, w += planes.w.dx * n;
            endUz[m] = uz, endVz[m] = vz, endW[m] = w;
            perPixel[m] = 1.0 / n;
            ++m;
        }
        pu = uz, pv = vz, pw = w, count = left;
        for (int k = m; k % 4 != 0; ++k)
            endUz[k] = uz, endVz[k] = vz, endW[k] = w, perPixel[k] = perPixel[m - 1];
        // Exact values at the stretch ends.
        alignas(32) double u[kLanes], v[kLanes], depth[kLanes];
        for (int k = 0; k < m; k += 4)
            FourAt(endUz + k, endVz + k, endW + k, u + k, v + k, depth + k);
        // Each stretch runs from the end before it: the batch's first from
        // where the one before ended.
        __m256d lastU = _mm256_set1_pd(from.u), lastV = _mm256_set1_pd(from.v),
                lastDepth = _mm256_set1_pd(kDepth ? double(0xFFFFFFFFu - from.key) : 0.0);
        const __m256d scale = _mm256_set1_pd(65536.0);
        for (int k = 0; k < m; k += 4) {
            const __m256d step = _mm256_load_pd(perPixel + k);
            const __m256d toU = _mm256_load_pd(u + k), fromU = Preceding(lastU, toU);
            const __m256d toV = _mm256_load_pd(v + k), fromV = Preceding(lastV, toV);
            lastU = toU, lastV = toV;
            const __m256d fixedStep = _mm256_mul_pd(scale, step);
            Store(out.u + k, FourFetchTexels(fromU));
            Store(out.v + k, FourFetchTexels(fromV));
            Store(out.du + k,
                  _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_sub_pd(toU, fromU), fixedStep)));
            Store(out.dv + k,
                  _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_sub_pd(toV, fromV), fixedStep)));
            if constexpr (kDepth) {
                // key = 2^32 - 1 - depth, so to.key - from.key is
                // from.depth - to.depth, exactly.
                const __m256d toDepth = _mm256_load_pd(depth + k),
                              fromDepth = Preceding(lastDepth, toDepth);
                lastDepth = toDepth;
                const __m128i keys = _mm_sub_epi32(_mm_set1_epi32(-1), LowWords(fromDepth));
                const __m256d keyStep =
                    _mm256_round_pd(_mm256_mul_pd(_mm256_sub_pd(fromDepth, toDepth), step),
                                    _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
                Store(reinterpret_cast<int32_t*>(out.key + k), keys);
                Store(reinterpret_cast<int32_t*>(out.dkey + k), LowWords(keyStep));
            }
        }
        from = {u[m - 1], v[m - 1],
                kDepth ? 0xFFFFFFFFu - static_cast<uint32_t>(depth[m - 1]) : 0u};
        out.count = m;
        out.lastPixels = n;
    }
#endif

    const PerspectivePlanes& planes;
    double pu = 0, pv = 0, pw = 0;
    Exact from{};
    int32_t count = 0;
};
