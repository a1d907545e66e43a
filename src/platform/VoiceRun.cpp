#include "platform/VoiceRun.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void MixStereoRunVector(const float* samples, float gainLeft, float gainRight, uint64_t& position,
                        uint64_t step, float* acc, uint32_t count) {
    uint32_t i = 0;
#if defined(__SSE2__)
    uint64_t p = position;
    const __m128 gains = _mm_setr_ps(gainLeft, gainRight, gainLeft, gainRight);
    const __m128 scale = _mm_set1_ps(1.0f / 16777216.0f);
    // The low halves of the two positions, each twice: adding the low half
    // of two steps keeps them equal to the positions' own low halves.
    const int32_t low0 = int32_t(uint32_t(p)), low1 = int32_t(uint32_t(p + step));
    __m128i lows = _mm_setr_epi32(low0, low0, low1, low1);
    const __m128i lowSteps = _mm_set1_epi32(int32_t(uint32_t(2 * step)));
    float* out = acc;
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
