#include "platform/VoiceRun.h"

#include "platform/CpuFeatures.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(TARNWICK_AVX2_PATHS)
#include <immintrin.h>
#endif

namespace platform {

#if defined(TARNWICK_AVX2_PATHS)
namespace {

// Four output frames at a time: the two-frame loop's operations, in its
// order, on twice the lanes. Returns the frames done (a multiple of four);
// position moves past them.
[[gnu::target("avx2")]] uint32_t MixStereoFours(const float* samples, float gainLeft,
                                                float gainRight, uint64_t& position, uint64_t step,
                                                float* out, uint32_t count) {
    uint64_t p = position;
    const __m256 gains = _mm256_setr_ps(gainLeft, gainRight, gainLeft, gainRight, gainLeft,
                                        gainRight, gainLeft, gainRight);
    const __m256 scale = _mm256_set1_ps(1.0f / 16777216.0f);
    const int32_t low0 = int32_t(uint32_t(p)), low1 = int32_t(uint32_t(p + step)),
                  low2 = int32_t(uint32_t(p + 2 * step)), low3 = int32_t(uint32_t(p + 3 * step));
    __m256i lows = _mm256_setr_epi32(low0, low0, low1, low1, low2, low2, low3, low3);
    const __m256i lowSteps = _mm256_set1_epi32(int32_t(uint32_t(4 * step)));
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4, out += 8) {
        const uint64_t p1 = p + step, p2 = p1 + step, p3 = p2 + step;
        auto frames = [samples](uint64_t at) { return samples + size_t(at >> 32) * 2; };
        const __m256 first = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(frames(p))),
                                                  _mm_loadu_ps(frames(p2)), 1);
        const __m256 second = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(frames(p1))),
                                                   _mm_loadu_ps(frames(p3)), 1);
        // Per 128-bit half, as the two-frame loop: this frame, then the next.
        const __m256 a = _mm256_shuffle_ps(first, second, 0x44);
        const __m256 b = _mm256_shuffle_ps(first, second, 0xEE);
        const __m256 fraction =
            _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(lows, 8)), scale);
        const __m256 blended = _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), fraction));
        _mm256_storeu_ps(out, _mm256_add_ps(_mm256_loadu_ps(out), _mm256_mul_ps(blended, gains)));
        lows = _mm256_add_epi32(lows, lowSteps);
        p = p3 + step;
    }
    position = p;
    return i;
}

} // namespace
#endif

void MixStereoRunVector(const float* samples, float gainLeft, float gainRight, uint64_t& position,
                        uint64_t step, float* acc, uint32_t count) {
    uint32_t i = 0;
#if defined(TARNWICK_AVX2_PATHS)
    if (kAvx2Run)
        i = MixStereoFours(samples, gainLeft, gainRight, position, step, acc, count);
#endif
#if defined(__SSE2__)
    uint64_t p = position;
    const __m128 gains = _mm_setr_ps(gainLeft, gainRight, gainLeft, gainRight);
    const __m128 scale = _mm_set1_ps(1.0f / 16777216.0f);
    // The low halves of the two positions, each twice: adding the low half
    // of two steps keeps them equal to the positions' own low halves.
    const int32_t low0 = int32_t(uint32_t(p)), low1 = int32_t(uint32_t(p + step));
    __m128i lows = _mm_setr_epi32(low0, low0, low1, low1);
    const __m128i lowSteps = _mm_set1_epi32(int32_t(uint32_t(2 * step)));
    float* out = acc + 2 * size_t(i);
    for (; i + 2 <= count; i += 2, out += 4) {
        const uint64_t p1 = p + step;
        // Each position's frame and the next: left, right, next left, next right.
        const __m128 first = _mm_loadu_ps(samples + size_t(p >> 32) * 2);
        const __m128 second = _mm_loadu_ps(samples + size_t(p1 >> 32) * 2);
        const __m128 a = _mm_movelh_ps(first, second);
        const __m128 b = _mm_movehl_ps(second, first);
        const __m128 fraction = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(lows, 8)), scale);
        const __m128 blended = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), fraction));
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_mul_ps(blended, gains)));
        lows = _mm_add_epi32(lows, lowSteps);
        p = p1 + step;
    }
    position = p;
#endif
    MixRun<2, false>(samples, gainLeft, gainRight, position, step, acc + 2 * size_t(i), count - i,
                     0);
}

} // namespace platform
