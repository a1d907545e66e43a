#pragma once

#include "raster/TexelOctets.h"

#include <cstdint>

// Eight 32-bit Gouraud pixels at a time, for processors with AVX2: each
// lane packs its channels exactly as the one-pixel shader does, red, green
// and blue shifted down from 16.16 and into place without masking.
#if defined(TARNWICK_TEXEL_OCTETS)
#define TARNWICK_GOURAUD_OCTETS 1

// Fills the whole eights of a span of `count` pixels from p whose red, green
// and blue start at `start` and change by `step` per pixel, and returns how
// many pixels it filled (a multiple of eight).
[[gnu::target("avx2")]] inline int32_t
FillGouraudOctets(uint8_t* p, int32_t count, const int32_t (&start)[3], const int32_t (&step)[3]) {
    __m256i channel[3], by8[3];
    for (int c = 0; c < 3; ++c)
        texel_octets::StartRamp(start[c], step[c], channel[c], by8[c]);
    int32_t filled = 0;
    for (; count - filled >= 8; filled += 8, p += 32) {
        const __m256i red = _mm256_slli_epi32(_mm256_srai_epi32(channel[0], 16), 16);
        const __m256i green = _mm256_slli_epi32(_mm256_srai_epi32(channel[1], 16), 8);
        const __m256i blue = _mm256_srai_epi32(channel[2], 16);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p),
                            _mm256_or_si256(_mm256_or_si256(red, green), blue));
        for (int c = 0; c < 3; ++c)
            channel[c] = _mm256_add_epi32(channel[c], by8[c]);
    }
    return filled;
}
#endif
