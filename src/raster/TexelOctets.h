#pragma once

#include "platform/CpuFeatures.h"
#include "raster/TexelQuads.h"
#include "raster/TexelStretches.h"

// Eight 32-bit textured pixels at a time, for processors with AVX2: the
// quads' arithmetic on twice the lanes, so every pixel and depth entry is the
// one the quads (and the one-pixel shader) write.
//
// The functions carry their own instruction set, so the rest of the engine
// stays built for the baseline; DrawTexelSpanFast picks them at run time.
#if defined(TARNWICK_TEXEL_QUADS) && defined(TARNWICK_AVX2_PATHS)
#define TARNWICK_TEXEL_OCTETS 1

#include <cstdlib>
#include <immintrin.h>

namespace texel_octets {

#define TARNWICK_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// Lanes start + k step for k = 0 ... 7, in wrapping 32-bit arithmetic, and
// the step on to the next eight.
TARNWICK_AVX2 void StartRamp(int32_t start, int32_t step, __m256i& ramp, __m256i& by8) {
    const __m256i d = _mm256_set1_epi32(step);
    ramp = _mm256_add_epi32(_mm256_set1_epi32(start),
                            _mm256_mullo_epi32(d, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    by8 = _mm256_slli_epi32(d, 3);
}

TARNWICK_AVX2 __m256i Select(__m256i mask, __m256i chosen, __m256i other) {
    return _mm256_blendv_epi8(other, chosen, mask);
}

// Where a walk fetches its texels from: one gather at offsets from the
// first row where the rows are one block (about a third faster on large
// triangles here), else eight loads through the row table.
struct TexelFetch {
    const uint8_t* const* table;
    const uint8_t* block; // rows[0], or null to use the table
    __m256i stride;       // the block's row stride in every lane
};

TARNWICK_AVX2 TexelFetch FetchFrom(const TexelSource& source) {
    return {source.rows, source.blockStride != 0 ? source.rows[0] : nullptr,
            _mm256_set1_epi32(source.blockStride)};
}

// The eight texels at the given rows and columns.
TARNWICK_AVX2 __m256i EightTexels(const TexelFetch& fetch, __m256i rows, __m256i columns) {
    if (fetch.block) {
        const __m256i offsets =
            _mm256_add_epi32(_mm256_mullo_epi32(rows, fetch.stride), _mm256_slli_epi32(columns, 2));
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(fetch.block), offsets, 1);
    }
    alignas(32) int32_t row[8], column[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(row), rows);
    _mm256_store_si256(reinterpret_cast<__m256i*>(column), columns);
    uint32_t texel[8];
    for (int k = 0; k < 8; ++k)
        std::memcpy(&texel[k], fetch.table[row[k]] + column[k] * 4, sizeof texel[k]);
    return _mm256_setr_epi32(int32_t(texel[0]), int32_t(texel[1]), int32_t(texel[2]),
                             int32_t(texel[3]), int32_t(texel[4]), int32_t(texel[5]),
                             int32_t(texel[6]), int32_t(texel[7]));
}

template <bool kGouraud, bool kDepth> struct OctetWalk {
    __m256i u, v, du, dv, uMask, vMask;
    __m256i shade[3], shadeStep[3];
    __m256i tint;
    __m256i z, dz;
    TexelFetch fetch;
};

// The texture and the colour the walk draws with: the Gouraud channels'
// ramps from shade and shadeStep (red, green, blue), or the tint.
template <bool kGouraud, bool kDepth>
TARNWICK_AVX2 void StartShading(OctetWalk<kGouraud, kDepth>& w, const int32_t* shade,
                                const int32_t* shadeStep, const TexelSource& source) {
    w.fetch = FetchFrom(source);
    w.uMask = _mm256_set1_epi32(source.uMask);
    w.vMask = _mm256_set1_epi32(source.vMask);
    if constexpr (kGouraud) {
        for (int c = 0; c < 3; ++c) {
            StartRamp(shade[c], shadeStep[c], w.shade[c], w.shadeStep[c]);
        }
    } else {
        const int16_t r = int16_t(source.tint[0]), g = int16_t(source.tint[1]),
                      b = int16_t(source.tint[2]);
        w.tint = _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0);
    }
}

// Where the texels (and depths) of the walk's next pixels start, and their
// steps.
template <bool kGouraud, bool kDepth>
TARNWICK_AVX2 void StartTexels(OctetWalk<kGouraud, kDepth>& w, int32_t u, int32_t du, int32_t v,
                               int32_t dv, int32_t z, int32_t dz) {
    StartRamp(u, du, w.u, w.du);
    StartRamp(v, dv, w.v, w.dv);
    if constexpr (kDepth) {
        StartRamp(z, dz, w.z, w.dz);
    }
}

// Where the texels (and depths) of a perspective stretch start, and their
// steps on to the next eight.
struct TexelStart {
    __m256i u, du, v, dv, z, dz;
};

// Stretch k of a batch. Keys are only worked out for the depth-tested filler.
template <bool kDepth>
TARNWICK_AVX2 void StartStretch(TexelStart& s, const TexelStretches& batch, int k) {
    StartRamp(batch.u[k], batch.du[k], s.u, s.du);
    StartRamp(batch.v[k], batch.dv[k], s.v, s.dv);
    if constexpr (kDepth)
        StartRamp(int32_t(batch.key[k]), int32_t(batch.dkey[k]), s.z, s.dz);
}

template <bool kGouraud, bool kDepth>
TARNWICK_AVX2 void Resume(OctetWalk<kGouraud, kDepth>& w, const TexelStart& s) {
    w.u = s.u, w.du = s.du;
    w.v = s.v, w.dv = s.dv;
    if constexpr (kDepth)
        w.z = s.z, w.dz = s.dz;
}

// The eight pixels at the walk's position, packed for the surface. Unpacking
// and packing work within each 128-bit half, so the halves hold pixels 0-3
// and 4-7 throughout, exactly as two quads would.
template <bool kGouraud, bool kDepth>
TARNWICK_AVX2 __m256i Pixels(const OctetWalk<kGouraud, kDepth>& w) {
    const __m256i columns = _mm256_and_si256(_mm256_srai_epi32(w.u, 16), w.uMask);
    const __m256i rows = _mm256_and_si256(_mm256_srai_epi32(w.v, 16), w.vMask);
    const __m256i texels = EightTexels(w.fetch, rows, columns);
    const __m256i zero = _mm256_setzero_si256();
    __m256i low = _mm256_unpacklo_epi8(texels, zero);
    __m256i high = _mm256_unpackhi_epi8(texels, zero);
    if constexpr (kGouraud) {
        const __m256i blueGreen =
            _mm256_or_si256(_mm256_srli_epi32(w.shade[2], 8),
                            _mm256_slli_epi32(_mm256_srli_epi32(w.shade[1], 8), 16));
        const __m256i redZero = _mm256_srli_epi32(w.shade[0], 8);
        low = _mm256_mulhi_epu16(low, _mm256_unpacklo_epi32(blueGreen, redZero));
        high = _mm256_mulhi_epu16(high, _mm256_unpackhi_epi32(blueGreen, redZero));
    } else {
        low = _mm256_srli_epi16(_mm256_mullo_epi16(low, w.tint), 8);
        high = _mm256_srli_epi16(_mm256_mullo_epi16(high, w.tint), 8);
    }
    return _mm256_packus_epi16(low, high);
}

// The Gouraud channels on to the next eight pixels (nothing without them).
template <bool kGouraud, bool kDepth>
TARNWICK_AVX2 void AdvanceShading(OctetWalk<kGouraud, kDepth>& w) {
    if constexpr (kGouraud) {
        for (int c = 0; c < 3; ++c)
            w.shade[c] = _mm256_add_epi32(w.shade[c], w.shadeStep[c]);
    }
}

// Everything on to the next eight pixels.
template <bool kGouraud, bool kDepth> TARNWICK_AVX2 void Advance(OctetWalk<kGouraud, kDepth>& w) {
    w.u = _mm256_add_epi32(w.u, w.du);
    w.v = _mm256_add_epi32(w.v, w.dv);
    AdvanceShading(w);
    if constexpr (kDepth)
        w.z = _mm256_add_epi32(w.z, w.dz);
}

// All ones in the lanes whose depth is strictly nearer (smaller, unsigned)
// than the entries stored.
template <bool kGouraud>
TARNWICK_AVX2 __m256i Nearer(const OctetWalk<kGouraud, true>& w, __m256i stored) {
    const __m256i bias = _mm256_set1_epi32(int32_t(0x80000000u));
    return _mm256_cmpgt_epi32(_mm256_xor_si256(stored, bias), _mm256_xor_si256(w.z, bias));
}

// Writes the first n (1 ... 4) lanes of four pixels, and of their depths
// where those are tested, leaving everything beyond them untouched.
template <bool kDepth>
TARNWICK_AVX2 void DrawLastLanes(uint8_t* p, uint32_t* depth, __m128i pixels, __m128i z,
                                 int32_t n) {
    using namespace texel_quads;
    if constexpr (kDepth) {
        const __m128i bias = _mm_set1_epi32(int32_t(0x80000000u));
        const __m128i stored = LoadLanes(depth, n);
        const __m128i nearer = _mm_cmpgt_epi32(_mm_xor_si128(stored, bias), _mm_xor_si128(z, bias));
        StoreLanes(depth, _mm_blendv_epi8(stored, z, nearer), n);
        pixels = _mm_blendv_epi8(LoadLanes(p, n), pixels, nearer);
    }
    StoreLanes(p, pixels, n);
}

// Draws the eight pixels at the walk's position from p (and their depth
// entries from depth).
template <bool kGouraud, bool kDepth>
TARNWICK_AVX2 void DrawOctet(const OctetWalk<kGouraud, kDepth>& walk, uint8_t* p, uint32_t* depth) {
    __m256i* const pixels = reinterpret_cast<__m256i*>(p);
    if constexpr (kDepth) {
        __m256i* const entries = reinterpret_cast<__m256i*>(depth);
        const __m256i stored = _mm256_loadu_si256(entries);
        const __m256i nearer = Nearer(walk, stored);
        const int passed = _mm256_movemask_ps(_mm256_castsi256_ps(nearer));
        if (passed == 0xFF) {
            _mm256_storeu_si256(entries, walk.z);
            _mm256_storeu_si256(pixels, Pixels(walk));
        } else if (passed != 0) {
            _mm256_storeu_si256(entries, Select(nearer, walk.z, stored));
            _mm256_storeu_si256(pixels, Select(nearer, Pixels(walk), _mm256_loadu_si256(pixels)));
        }
    } else {
        _mm256_storeu_si256(pixels, Pixels(walk));
    }
}

// Draws `count` pixels from p (and depth entries from depth) from the walk's
// position on, eight at a time, and leaves the walk past the last whole
// eight; the last group of fewer than eight is computed whole and written
// lane by lane, half by half.
template <bool kGouraud, bool kDepth>
TARNWICK_AVX2 void DrawWalk(OctetWalk<kGouraud, kDepth>& walk, uint8_t* p, uint32_t* depth,
                            int32_t count) {
    for (; count >= 8; count -= 8, p += 32) {
        DrawOctet(walk, p, depth);
        if constexpr (kDepth)
            depth += 8;
        Advance(walk);
    }
    if (count <= 0)
        return;
    const __m256i pixels = Pixels(walk);
    DrawLastLanes<kDepth>(p, depth, _mm256_castsi256_si128(pixels), _mm256_castsi256_si128(walk.z),
                          count < 4 ? count : 4);
    if (count > 4)
        DrawLastLanes<kDepth>(p + 16, kDepth ? depth + 4 : depth,
                              _mm256_extracti128_si256(pixels, 1),
                              _mm256_extracti128_si256(walk.z, 1), count - 4);
}

} // namespace texel_octets

// Draws the span of `count` pixels from p (and depth entries from depth)
// whose attributes start at `a`, eight at a time.
template <bool kGouraud, bool kDepth, int N>
[[gnu::target("avx2")]] void DrawTexelOctets(uint8_t* p, uint32_t* depth, int32_t count,
                                             const int32_t (&a)[N], const int32_t (&step)[N],
                                             const TexelSource& source) {
    using namespace texel_octets;
    using Slots = TexelQuadSlots<kGouraud, kDepth>;
    static_assert(Slots::kCount == N, "attribute slots of a textured shader");
    OctetWalk<kGouraud, kDepth> walk{};
    StartShading(walk, a, step, source);
    StartTexels(walk, a[Slots::kU], step[Slots::kU], a[Slots::kV], step[Slots::kV],
                kDepth ? a[Slots::kZ] : 0, kDepth ? step[Slots::kZ] : 0);
    DrawWalk(walk, p, depth, count);
}

// Draws a perspective-correct span eight pixels at a time: stretches.Next(b)
// gives each batch of stretches in turn (false after the last), whose texel
// and depth ramps restart at every stretch while the Gouraud channels (from
// shade, by shadeStep) run on across them. Every stretch but the span's last
// is a whole number of eights.
template <bool kGouraud, bool kDepth, class Stretches>
[[gnu::target("avx2")]] void DrawSegmentedOctets(uint8_t* p, uint32_t* depth, const int32_t* shade,
                                                 const int32_t* shadeStep,
                                                 const TexelSource& source, Stretches& stretches) {
    using namespace texel_octets;
    OctetWalk<kGouraud, kDepth> walk{};
    StartShading(walk, shade, shadeStep, source);
    // The batch's divides are all done before its first pixel, so they run
    // ahead of the pixels instead of holding up each stretch's first eight.
    static_assert(kStretchPixels == 16, "a whole stretch is two eights");
    TexelStretches batch;
    // Each stretch's texel (and depth) ramps, all worked out before the
    // batch's first pixel: a stretch's first eight then wait for loads, not
    // for a chain of broadcasts and products.
    TexelStart starts[kStretchBatch];
    while (stretches.Next(batch)) {
        for (int k = 0; k < batch.count; ++k)
            StartStretch<kDepth>(starts[k], batch, k);
        // Every stretch but the batch's last is two whole eights.
        const int last = batch.count - 1;
        for (int k = 0; k < last; ++k, p += 64) {
            Resume(walk, starts[k]);
            DrawOctet(walk, p, depth);
            Advance(walk);
            DrawOctet(walk, p + 32, kDepth ? depth + 8 : depth);
            Advance(walk);
            if constexpr (kDepth)
                depth += 16;
        }
        Resume(walk, starts[last]);
        DrawWalk(walk, p, depth, batch.lastPixels);
        p += batch.lastPixels * 4;
        if constexpr (kDepth)
            depth += batch.lastPixels;
    }
}

#undef TARNWICK_AVX2

#endif

#if defined(TARNWICK_TEXEL_QUADS)
// The span through the eight-pixel kernel where the processor has AVX2 and
// the span is long enough to repay its set-up and call, else through the
// quads (measured on triangles of 50, 500 and 20 000 pixels: from 16 pixels
// on the octets are faster).
template <bool kGouraud, bool kDepth, int N>
inline void DrawTexelSpanFast(uint8_t* p, uint32_t* depth, int32_t count, const int32_t (&a)[N],
                              const int32_t (&step)[N], const TexelSource& source) {
#if defined(TARNWICK_TEXEL_OCTETS)
    constexpr int32_t kShortestForOctets = 16;
    if (count >= kShortestForOctets && kAvx2Run) {
        // Copies, so that the caller's attributes never have their address
        // taken: the short spans' path keeps them in registers.
        int32_t from[N], by[N];
        for (int i = 0; i < N; ++i)
            from[i] = a[i], by[i] = step[i];
        DrawTexelOctets<kGouraud, kDepth>(p, depth, count, from, by, source);
        return;
    }
#endif
    DrawTexelSpan<kGouraud, kDepth>(p, depth, count, a, step, source);
}
#endif
