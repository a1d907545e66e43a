#pragma once

#include "raster/TexelQuads.h"
#include "raster/TexelStretches.h"

// Eight 16-bit textured pixels (5-6-5 or 5-5-5) at a time: the one-pixel
// shader's integer arithmetic lane by lane, so every pixel and depth entry is
// the one the scalar loop writes. Texels are fetched one by one through the
// row table; their channels are unpacked to the values the format's unpacker
// gives (the field's bits at the top of a byte), modulated and packed again,
// eight at a time in 16-bit lanes.
//
// Why 16-bit lanes are exact: an unpacked channel is at most 252 and a tint
// channel at most 255, so their product fits 16 unsigned bits; a Gouraud
// channel shifted right by 8 fits 16 unsigned bits (see TexelQuads.h), and
// ((c >> 8) x texel) >> 16 is the high half of one 16 x 16-bit product. Every
// modulated channel is then below 256, so the packers' shifts are masks.
#if defined(TARNWICK_TEXEL_QUADS)
#define TARNWICK_TEXEL_WORDS 1

// Where a 16-bit format keeps its channels: each unpacks as (pixel shifted
// right by k) & mask, or shifted left for blue, and packs back the same way.
struct Fields565 {
    static constexpr int kRedDown = 8, kGreenDown = 3;
    static constexpr int16_t kRedMask = 0xF8, kGreenMask = 0xFC;
};
struct Fields555 {
    static constexpr int kRedDown = 7, kGreenDown = 2;
    static constexpr int16_t kRedMask = 0xF8, kGreenMask = 0xF8;
};

namespace texel_words {

// The channels of eight pixels, as the format's unpacker gives them.
template <class Fields>
inline void Unpack(__m128i pixels, __m128i& red, __m128i& green, __m128i& blue) {
    red = _mm_and_si128(_mm_srli_epi16(pixels, Fields::kRedDown), _mm_set1_epi16(Fields::kRedMask));
    green = _mm_and_si128(_mm_srli_epi16(pixels, Fields::kGreenDown),
                          _mm_set1_epi16(Fields::kGreenMask));
    blue = _mm_and_si128(_mm_slli_epi16(pixels, 3), _mm_set1_epi16(0xF8));
}

// Channels below 256 packed as the format's packer packs them.
template <class Fields> inline __m128i Pack(__m128i red, __m128i green, __m128i blue) {
    const __m128i r =
        _mm_slli_epi16(_mm_and_si128(red, _mm_set1_epi16(Fields::kRedMask)), Fields::kRedDown);
    const __m128i g = _mm_slli_epi16(_mm_and_si128(green, _mm_set1_epi16(Fields::kGreenMask)),
                                     Fields::kGreenDown);
    return _mm_or_si128(_mm_or_si128(r, g), _mm_srli_epi16(blue, 3));
}

// Two vectors of four 32-bit values below 65 536 as eight 16-bit lanes, in
// order (lanes beyond a span may saturate; they are never stored).
inline __m128i Narrow(__m128i first, __m128i second) {
    const __m128i half = _mm_set1_epi32(32768);
    return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(first, half), _mm_sub_epi32(second, half)),
                         _mm_set1_epi16(int16_t(0x8000)));
}

// The first n (1 ... 8) 16-bit lanes from or to memory; nothing beyond them
// is read or written.
inline __m128i LoadWords(const uint8_t* from, int32_t n) {
    if (n == 8)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    alignas(16) uint8_t words[16] = {};
    std::memcpy(words, from, size_t(n) * 2);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(words));
}

inline void StoreWords(uint8_t* to, __m128i value, int32_t n) {
    if (n == 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), value);
        return;
    }
    alignas(16) uint8_t words[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(words), value);
    std::memcpy(to, words, size_t(n) * 2);
}

inline __m128i Times8(int32_t step) {
    return _mm_set1_epi32(int32_t(uint32_t(step) * 8u));
}

inline uint16_t Texel16(const TexelSource& source, int32_t u, int32_t v) {
    uint16_t texel;
    std::memcpy(&texel, source.rows[v] + u * 2, sizeof texel);
    return texel;
}

// What a span's groups of eight pixels are drawn from: each attribute as two
// vectors of four lanes, pixels 0-3 and 4-7 of the group, and its step to the
// next group.
template <bool kGouraud, bool kDepth> struct WordWalk {
    __m128i u[2], v[2], z[2], du, dv, dz;
    __m128i shade[3][2], shadeStep[3], tint[3];
    __m128i uMask, vMask;
};

inline void StartRamps(int32_t start, int32_t step, __m128i (&ramp)[2], __m128i& by8) {
    ramp[0] = texel_quads::Ramp(start, step);
    ramp[1] = _mm_add_epi32(ramp[0], texel_quads::Times4(step));
    by8 = Times8(step);
}

// The texture and the colour the walk draws with: the Gouraud channels'
// ramps from shade and shadeStep (red, green, blue), or the tint.
template <bool kGouraud, bool kDepth>
void StartShading(WordWalk<kGouraud, kDepth>& w, const int32_t* shade, const int32_t* shadeStep,
                  const TexelSource& source) {
    w.uMask = _mm_set1_epi32(source.uMask);
    w.vMask = _mm_set1_epi32(source.vMask);
    for (int c = 0; c < 3; ++c) {
        if constexpr (kGouraud)
            StartRamps(shade[c], shadeStep[c], w.shade[c], w.shadeStep[c]);
        else
            w.tint[c] = _mm_set1_epi16(int16_t(source.tint[c]));
    }
}

// Draws the first `lanes` (1 ... 8) pixels of the group at the walk's
// position from p (and their depth entries from depth); a group of fewer
// than eight is computed whole and stored in part.
template <class Fields, bool kGouraud, bool kDepth>
void DrawGroup(const WordWalk<kGouraud, kDepth>& w, uint8_t* p, uint32_t* depth, int32_t lanes,
               const TexelSource& source) {
    using namespace texel_quads;
    alignas(16) int32_t column[8], row[8];
    for (int h = 0; h < 2; ++h) {
        _mm_store_si128(reinterpret_cast<__m128i*>(column + 4 * h),
                        _mm_and_si128(_mm_srai_epi32(w.u[h], 16), w.uMask));
        _mm_store_si128(reinterpret_cast<__m128i*>(row + 4 * h),
                        _mm_and_si128(_mm_srai_epi32(w.v[h], 16), w.vMask));
    }
    const __m128i texels = _mm_setr_epi16(
        int16_t(Texel16(source, column[0], row[0])), int16_t(Texel16(source, column[1], row[1])),
        int16_t(Texel16(source, column[2], row[2])), int16_t(Texel16(source, column[3], row[3])),
        int16_t(Texel16(source, column[4], row[4])), int16_t(Texel16(source, column[5], row[5])),
        int16_t(Texel16(source, column[6], row[6])), int16_t(Texel16(source, column[7], row[7])));
    __m128i channel[3];
    Unpack<Fields>(texels, channel[0], channel[1], channel[2]);
    for (int c = 0; c < 3; ++c) {
        if constexpr (kGouraud) {
            channel[c] = _mm_mulhi_epu16(channel[c], Narrow(_mm_srli_epi32(w.shade[c][0], 8),
                                                            _mm_srli_epi32(w.shade[c][1], 8)));
        } else {
            channel[c] = _mm_srli_epi16(_mm_mullo_epi16(channel[c], w.tint[c]), 8);
        }
    }
    __m128i pixels = Pack<Fields>(channel[0], channel[1], channel[2]);
    if constexpr (kDepth) {
        const __m128i bias = _mm_set1_epi32(int32_t(0x80000000u));
        __m128i nearer[2];
        for (int h = 0; h < 2; ++h) {
            const int32_t n = lanes - 4 * h;
            if (n <= 0) {
                nearer[h] = _mm_setzero_si128();
                continue;
            }
            const int32_t stored = n < 4 ? n : 4;
            const __m128i entries = LoadLanes(depth + 4 * h, stored);
            nearer[h] = _mm_cmpgt_epi32(_mm_xor_si128(entries, bias), _mm_xor_si128(w.z[h], bias));
            StoreLanes(depth + 4 * h,
                       _mm_or_si128(_mm_and_si128(nearer[h], w.z[h]),
                                    _mm_andnot_si128(nearer[h], entries)),
                       stored);
        }
        const __m128i write = _mm_packs_epi32(nearer[0], nearer[1]);
        pixels = _mm_or_si128(_mm_and_si128(write, pixels),
                              _mm_andnot_si128(write, LoadWords(p, lanes)));
    }
    StoreWords(p, pixels, lanes);
}

// The Gouraud channels on to the next group (nothing without them).
template <bool kGouraud, bool kDepth> void AdvanceShading(WordWalk<kGouraud, kDepth>& w) {
    if constexpr (kGouraud) {
        for (int c = 0; c < 3; ++c)
            for (int h = 0; h < 2; ++h)
                w.shade[c][h] = _mm_add_epi32(w.shade[c][h], w.shadeStep[c]);
    }
}

// Everything on to the next group.
template <bool kGouraud, bool kDepth> void Advance(WordWalk<kGouraud, kDepth>& w) {
    AdvanceShading(w);
    for (int h = 0; h < 2; ++h) {
        w.u[h] = _mm_add_epi32(w.u[h], w.du);
        w.v[h] = _mm_add_epi32(w.v[h], w.dv);
        if constexpr (kDepth)
            w.z[h] = _mm_add_epi32(w.z[h], w.dz);
    }
}

} // namespace texel_words

// Draws the span of `count` pixels from p (and the depth entries from depth)
// whose attributes start at `a`, eight at a time.
template <class Fields, bool kGouraud, bool kDepth, int N>
void DrawTexelWords(uint8_t* p, uint32_t* depth, int32_t count, const int32_t (&a)[N],
                    const int32_t (&step)[N], const TexelSource& source) {
    using namespace texel_words;
    using Slots = TexelQuadSlots<kGouraud, kDepth>;
    static_assert(Slots::kCount == N, "attribute slots of a textured shader");
    WordWalk<kGouraud, kDepth> w;
    StartShading(w, a, step, source);
    StartRamps(a[Slots::kU], step[Slots::kU], w.u, w.du);
    StartRamps(a[Slots::kV], step[Slots::kV], w.v, w.dv);
    if constexpr (kDepth)
        StartRamps(a[Slots::kZ], step[Slots::kZ], w.z, w.dz);
    for (; count > 0; count -= 8, p += 16) {
        DrawGroup<Fields>(w, p, depth, count < 8 ? count : 8, source);
        Advance(w);
        if constexpr (kDepth)
            depth += 8;
    }
}

// Draws a perspective-correct span eight pixels at a time: stretches.Next(b)
// gives each batch of stretches in turn (false after the last), whose texel
// and depth ramps restart at every stretch while the Gouraud channels (from
// shade, by shadeStep) run on across them.
template <class Fields, bool kGouraud, bool kDepth, class Stretches>
void DrawSegmentedWords(uint8_t* p, uint32_t* depth, const int32_t* shade, const int32_t* shadeStep,
                        const TexelSource& source, Stretches& stretches) {
    using namespace texel_words;
    WordWalk<kGouraud, kDepth> w;
    StartShading(w, shade, shadeStep, source);
    // The batch's divides are all done before its first pixel, so they run
    // ahead of the pixels instead of holding up each stretch's first eight.
    TexelStretches batch;
    while (stretches.Next(batch)) {
        for (int k = 0; k < batch.count; ++k) {
            StartRamps(batch.u[k], batch.du[k], w.u, w.du);
            StartRamps(batch.v[k], batch.dv[k], w.v, w.dv);
            if constexpr (kDepth)
                StartRamps(int32_t(batch.key[k]), int32_t(batch.dkey[k]), w.z, w.dz);
            for (int32_t left = batch.Pixels(k); left > 0; left -= 8, p += 16) {
                DrawGroup<Fields>(w, p, depth, left < 8 ? left : 8, source);
                Advance(w);
                if constexpr (kDepth)
                    depth += 8;
            }
        }
    }
}
#endif
