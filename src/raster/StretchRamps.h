#pragma once

#include "raster/CpuFeatures.h"
#include "raster/TexelQuads.h"
#include "raster/TexelStretches.h"

#if defined(TARNWICK_AVX2_PATHS)
#include <immintrin.h>
#endif

// The texel coordinates (and depth keys) of every pixel of a batch of
// perspective-correct stretches, laid out eight pixels at a time: their eight
// u, their eight v, then (depth-tested only) their eight keys. The vector
// kernels fill them ahead of the pixels, so the stretches' divides and ramps
// do not hold up each stretch's first pixels; and the loads of a group run
// ahead of the pixel stores instead of in step with them, where their low
// address bits could keep matching.
#if defined(TARNWICK_TEXEL_QUADS)
template <bool kDepth> class StretchRamps {
  public:
    static constexpr int kU = 0, kV = 1, kKey = 2;

    // Fills the ramps of a batch; returns its pixels.
    int32_t Fill(const TexelStretches& batch) {
#if defined(TARNWICK_AVX2_PATHS)
        if (kAvx2Run)
            return FillEights(batch);
#endif
        return FillFours(batch);
    }

    // The four values of `lane` from pixel `pixel` (a multiple of four) on.
    __m128i Four(int32_t pixel, int lane) const {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(At(pixel, lane)));
    }
    const int32_t* At(int32_t pixel, int lane) const {
        return values + (pixel & ~7) * kLanes + lane * 8 + (pixel & 7);
    }

  private:
    static constexpr int kLanes = kDepth ? 3 : 2;

    // Four lanes at a time with SSE2; eight at a time with AVX2.
    int32_t FillFours(const TexelStretches& batch) {
        int32_t filled = 0;
        for (int k = 0; k < batch.count; ++k) {
            const int32_t pixels = batch.Pixels(k);
            FillFourLanes(filled, kU, batch.u[k], batch.du[k], pixels);
            FillFourLanes(filled, kV, batch.v[k], batch.dv[k], pixels);
            if constexpr (kDepth)
                FillFourLanes(filled, kKey, int32_t(batch.key[k]), int32_t(batch.dkey[k]), pixels);
            filled += pixels;
        }
        return filled;
    }

#if defined(TARNWICK_AVX2_PATHS)
    [[gnu::target("avx2")]] int32_t FillEights(const TexelStretches& batch) {
        int32_t filled = 0;
        for (int k = 0; k < batch.count; ++k) {
            const int32_t pixels = batch.Pixels(k);
            FillEightLanes(filled, kU, batch.u[k], batch.du[k], pixels);
            FillEightLanes(filled, kV, batch.v[k], batch.dv[k], pixels);
            if constexpr (kDepth)
                FillEightLanes(filled, kKey, int32_t(batch.key[k]), int32_t(batch.dkey[k]), pixels);
            filled += pixels;
        }
        return filled;
    }

    [[gnu::target("avx2"), gnu::always_inline]] void
    FillEightLanes(int32_t pixel, int lane, int32_t start, int32_t step, int32_t pixels) {
        const __m256i k = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        __m256i ramp = _mm256_add_epi32(_mm256_set1_epi32(start),
                                        _mm256_mullo_epi32(_mm256_set1_epi32(step), k));
        const __m256i by8 = _mm256_set1_epi32(int32_t(uint32_t(step) * 8u));
        for (int32_t i = 0; i < pixels; i += 8) {
            int32_t* to = values + (pixel + i) * kLanes + lane * 8;
            _mm256_store_si256(reinterpret_cast<__m256i*>(to), ramp);
            ramp = _mm256_add_epi32(ramp, by8);
        }
    }
#endif

    // start, start + step, ... in wrapping 32-bit arithmetic, for `pixels`
    // (a multiple of eight, or the span's last stretch) from `pixel` on.
    void FillFourLanes(int32_t pixel, int lane, int32_t start, int32_t step, int32_t pixels) {
        __m128i ramp = texel_quads::Ramp(start, step);
        const __m128i by4 = texel_quads::Times4(step);
        for (int32_t i = 0; i < pixels; i += 8) {
            int32_t* to = values + (pixel + i) * kLanes + lane * 8;
            _mm_store_si128(reinterpret_cast<__m128i*>(to), ramp);
            ramp = _mm_add_epi32(ramp, by4);
            _mm_store_si128(reinterpret_cast<__m128i*>(to + 4), ramp);
            ramp = _mm_add_epi32(ramp, by4);
        }
    }

    alignas(32) int32_t values[kStretchBatch * kStretchPixels * kLanes];
};
#endif
