#pragma once

#include "raster/TexelSource.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four 32-bit textured pixels at a time: the same integer arithmetic as the
// one-pixel shader, lane by lane, so every pixel (and depth entry) comes out
// exactly as the scalar loop writes it. Texels are fetched one by one through
// the row table; unpacking, modulation, packing, the depth test and the
// stores work on all four at once.
//
// Why 16-bit lanes are exact: texel and tint channels are 0 ... 255, so a
// texel times a tint fits 16 bits; a Gouraud channel interpolant lies between
// its vertices' 0 ... 255 x 65536 (plus the half-pixel bias), so the channel
// shifted right by 8 fits 16 unsigned bits and ((c >> 8) x texel) >> 16 is
// the high half of one 16 x 16-bit product.
#if defined(__SSE2__)
#define TARNWICK_TEXEL_QUADS 1

// The attribute slots of a textured shader: colour channels red, green, blue
// (Gouraud only), then u, v, then depth (depth-tested only).
template <bool kGouraud, bool kDepth> struct TexelQuadSlots {
    static constexpr int kU = kGouraud ? 3 : 0;
    static constexpr int kV = kU + 1;
    static constexpr int kZ = kU + 2;
    static constexpr int kCount = kU + 2 + (kDepth ? 1 : 0);
};

namespace texel_quads {

// Lanes start, start + step, start + 2 step, start + 3 step, in the wrapping
// arithmetic of repeated 32-bit additions.
inline __m128i Ramp(int32_t start, int32_t step) {
    const uint32_t s = uint32_t(start), d = uint32_t(step);
    return _mm_setr_epi32(int32_t(s), int32_t(s + d), int32_t(s + 2 * d), int32_t(s + 3 * d));
}

inline __m128i Times4(int32_t step) {
    return _mm_set1_epi32(int32_t(uint32_t(step) * 4u));
}

// Four pixels' blue, green and red interpolants (one vector per channel) to
// the channels >> 8 as 16-bit lanes blue, green, red, 0 per pixel: pixels 0
// and 1 in `low`, 2 and 3 in `high`. Each channel >> 8 fits 16 bits, so
// blue | green << 16 and red fill a pixel's four 16-bit lanes exactly.
inline void ChannelsHigh(__m128i blue, __m128i green, __m128i red, __m128i& low, __m128i& high) {
    const __m128i blueGreen =
        _mm_or_si128(_mm_srli_epi32(blue, 8), _mm_slli_epi32(_mm_srli_epi32(green, 8), 16));
    const __m128i redZero = _mm_srli_epi32(red, 8);
    low = _mm_unpacklo_epi32(blueGreen, redZero);
    high = _mm_unpackhi_epi32(blueGreen, redZero);
}

// The first n (1 ... 4) 32-bit lanes from or to memory; nothing beyond them
// is read or written.
inline __m128i LoadLanes(const void* from, int32_t n) {
    if (n == 4)
        return _mm_loadu_si128(static_cast<const __m128i*>(from));
    int32_t last;
    std::memcpy(&last, static_cast<const uint8_t*>(from) + 4 * (n - 1), sizeof last);
    if (n == 1)
        return _mm_cvtsi32_si128(last);
    const __m128i two = _mm_loadl_epi64(static_cast<const __m128i*>(from));
    return n == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(last));
}

inline void StoreLanes(void* to, __m128i value, int32_t n) {
    if (n == 4) {
        _mm_storeu_si128(static_cast<__m128i*>(to), value);
        return;
    }
    if (n >= 2)
        _mm_storel_epi64(static_cast<__m128i*>(to), value);
    const int32_t last = _mm_cvtsi128_si32(n == 3 ? _mm_srli_si128(value, 8) : value);
    if (n != 2)
        std::memcpy(static_cast<uint8_t*>(to) + 4 * (n - 1), &last, sizeof last);
}

inline uint32_t Texel(const TexelSource& source, int32_t u, int32_t v) {
    uint32_t texel;
    std::memcpy(&texel, source.rows[v] + u * 4, sizeof texel);
    return texel;
}

} // namespace texel_quads

// Draws the span of `count` pixels from p (and the depth entries from depth)
// whose attributes start at `a`. A last quad of fewer than four pixels is
// computed whole and stored in part: the lanes beyond the span fetch texels
// (their coordinates are masked into the texture like any other) but never
// reach memory.
template <bool kGouraud, bool kDepth, int N>
[[gnu::always_inline]] inline void DrawTexelSpan(uint8_t* p, uint32_t* depth, int32_t count,
                                                 const int32_t (&a)[N], const int32_t (&step)[N],
                                                 const TexelSource& source) {
    using namespace texel_quads;
    using Slots = TexelQuadSlots<kGouraud, kDepth>;
    static_assert(Slots::kCount == N, "attribute slots of a textured shader");
    __m128i u = Ramp(a[Slots::kU], step[Slots::kU]);
    __m128i v = Ramp(a[Slots::kV], step[Slots::kV]);
    const __m128i du = Times4(step[Slots::kU]), dv = Times4(step[Slots::kV]);
    const __m128i uMask = _mm_set1_epi32(source.uMask), vMask = _mm_set1_epi32(source.vMask);
    const __m128i zero = _mm_setzero_si128();

    // Gouraud: red, green and blue of the quad's four pixels, one vector each.
    __m128i shade[3] = {zero, zero, zero}, shadeStep[3] = {zero, zero, zero};
    // Otherwise the tint as 16-bit lanes blue, green, red, 0 for two pixels.
    __m128i tint = zero;
    if constexpr (kGouraud) {
        for (int c = 0; c < 3; ++c) {
            shade[c] = Ramp(a[c], step[c]);
            shadeStep[c] = Times4(step[c]);
        }
    } else {
        const int16_t r = int16_t(source.tint[0]), g = int16_t(source.tint[1]),
                      b = int16_t(source.tint[2]);
        tint = _mm_setr_epi16(b, g, r, 0, b, g, r, 0);
    }
    __m128i z = zero, dz = zero;
    const __m128i bias = _mm_set1_epi32(int32_t(0x80000000u));
    if constexpr (kDepth) {
        z = Ramp(a[Slots::kZ], step[Slots::kZ]);
        dz = Times4(step[Slots::kZ]);
    }

    for (; count > 0; count -= 4, p += 16) {
        const int32_t lanes = count < 4 ? count : 4;
        alignas(16) int32_t column[4], row[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(column),
                        _mm_and_si128(_mm_srai_epi32(u, 16), uMask));
        _mm_store_si128(reinterpret_cast<__m128i*>(row),
                        _mm_and_si128(_mm_srai_epi32(v, 16), vMask));
        const __m128i texels = _mm_setr_epi32(
            int32_t(Texel(source, column[0], row[0])), int32_t(Texel(source, column[1], row[1])),
            int32_t(Texel(source, column[2], row[2])), int32_t(Texel(source, column[3], row[3])));
        __m128i low = _mm_unpacklo_epi8(texels, zero);
        __m128i high = _mm_unpackhi_epi8(texels, zero);
        if constexpr (kGouraud) {
            __m128i shadeLow, shadeHigh;
            ChannelsHigh(shade[2], shade[1], shade[0], shadeLow, shadeHigh);
            low = _mm_mulhi_epu16(low, shadeLow);
            high = _mm_mulhi_epu16(high, shadeHigh);
            for (int c = 0; c < 3; ++c)
                shade[c] = _mm_add_epi32(shade[c], shadeStep[c]);
        } else {
            low = _mm_srli_epi16(_mm_mullo_epi16(low, tint), 8);
            high = _mm_srli_epi16(_mm_mullo_epi16(high, tint), 8);
        }
        __m128i pixels = _mm_packus_epi16(low, high);
        if constexpr (kDepth) {
            const __m128i stored = LoadLanes(depth, lanes);
            const __m128i nearer =
                _mm_cmpgt_epi32(_mm_xor_si128(stored, bias), _mm_xor_si128(z, bias));
            StoreLanes(depth,
                       _mm_or_si128(_mm_and_si128(nearer, z), _mm_andnot_si128(nearer, stored)),
                       lanes);
            const __m128i old = LoadLanes(p, lanes);
            pixels = _mm_or_si128(_mm_and_si128(nearer, pixels), _mm_andnot_si128(nearer, old));
            z = _mm_add_epi32(z, dz);
            depth += 4;
        }
        StoreLanes(p, pixels, lanes);
        u = _mm_add_epi32(u, du);
        v = _mm_add_epi32(v, dv);
    }
}
#endif
