#include "raster/Fill.h"

#include <cstring>

// Span fills are the bulk of every flat frame. Built for the baseline x86-64
// they would store 16 bytes at a time, half of what memset reaches on any
// current processor, so on x86-64 the loader picks an AVX2 build of each
// fill when the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TARNWICK_WIDE_STORES __attribute__((target_clones("avx2", "default")))
#else
#define TARNWICK_WIDE_STORES
#endif

namespace {

// 32 bytes of pixels, stored as one block (two on processors without 32-byte
// registers).
typedef uint32_t Block __attribute__((vector_size(32)));

inline void StoreBlock(uint8_t* dst, const Block& block) {
    std::memcpy(dst, &block, sizeof block);
}

// Stores `period` blocks of pattern per step while count covers them, and
// returns the pixels left over.
template <int kPeriod>
inline int32_t StoreBlocks(uint8_t*& dst, const Block (&pattern)[kPeriod], int32_t count,
                           int32_t pixelsPerPeriod) {
    for (; count >= pixelsPerPeriod; count -= pixelsPerPeriod)
        for (const Block& block : pattern) {
            StoreBlock(dst, block);
            dst += sizeof block;
        }
    return count;
}

// Fills `bytes` (at least two blocks) with a block of whole 2- or 4-byte
// units the way memset does: one unaligned block at each end, aligned blocks
// between them. The blocks overlap by whole units, since every unit address
// here is a multiple of the unit size.
inline void StoreAlignedSpan(uint8_t* dst, const Block& block, size_t bytes) {
    uint8_t* const end = dst + bytes;
    StoreBlock(dst, block);
    uint8_t* p = dst + (sizeof block - reinterpret_cast<uintptr_t>(dst) % sizeof block);
    for (; p + 2 * sizeof block <= end; p += 2 * sizeof block) {
        StoreBlock(p, block);
        StoreBlock(p + sizeof block, block);
    }
    if (p + sizeof block <= end)
        StoreBlock(p, block);
    StoreBlock(end - sizeof block, block);
}

} // namespace

TARNWICK_WIDE_STORES void Fill16(uint16_t* dst, uint16_t value, int32_t count) {
    if (count >= 32) {
        const uint32_t pair = uint32_t(value) | uint32_t(value) << 16;
        StoreAlignedSpan(reinterpret_cast<uint8_t*>(dst), Block{} + pair, size_t(count) * 2);
        return;
    }
    for (; count > 0; --count)
        *dst++ = value;
}

TARNWICK_WIDE_STORES void Fill32(uint32_t* dst, uint32_t value, int32_t count) {
    if (count >= 16) {
        StoreAlignedSpan(reinterpret_cast<uint8_t*>(dst), Block{} + value, size_t(count) * 4);
        return;
    }
    for (; count > 0; --count)
        *dst++ = value;
}

TARNWICK_WIDE_STORES void Fill24(uint8_t* dst, uint32_t value, int32_t count) {
    // 32 pixels of 3 bytes fill three blocks: 24 little-endian words that
    // repeat every three.
    const uint32_t v = value & 0xFFFFFF;
    const uint32_t w0 = v | v << 24, w1 = v >> 8 | v << 16, w2 = v >> 16 | v << 8;
    const Block pattern[3] = {Block{w0, w1, w2, w0, w1, w2, w0, w1},
                              Block{w2, w0, w1, w2, w0, w1, w2, w0},
                              Block{w1, w2, w0, w1, w2, w0, w1, w2}};
    count = StoreBlocks(dst, pattern, count, 32);
    for (; count > 0; --count, dst += 3) {
        dst[0] = static_cast<uint8_t>(v);
        dst[1] = static_cast<uint8_t>(v >> 8);
        dst[2] = static_cast<uint8_t>(v >> 16);
    }
}
