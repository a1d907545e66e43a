#include "raster/Fill.h"

#include <cstring>

namespace {

// Stores 16 bytes at a time from a pattern of whole units, then the tail unit
// by unit: wide stores without depending on the optimiser's vectoriser.
template <class Unit> void FillUnits(Unit* dst, Unit value, int32_t count) {
    constexpr int32_t kPerChunk = 16 / sizeof(Unit);
    Unit chunk[kPerChunk];
    for (Unit& unit : chunk)
        unit = value;
    for (; count >= kPerChunk; count -= kPerChunk, dst += kPerChunk)
        std::memcpy(dst, chunk, sizeof chunk);
    for (int32_t i = 0; i < count; ++i)
        dst[i] = value;
}

} // namespace

void Fill16(uint16_t* dst, uint16_t value, int32_t count) {
    FillUnits(dst, value, count);
}

void Fill32(uint32_t* dst, uint32_t value, int32_t count) {
    FillUnits(dst, value, count);
}

void Fill24(uint8_t* dst, uint32_t value, int32_t count) {
    // Four 3-byte pixels make three whole little-endian words.
    const uint32_t v = value & 0xFFFFFF;
    const uint32_t words[3] = {v | v << 24, v >> 8 | v << 16, v >> 16 | v << 8};
    for (; count >= 4; count -= 4, dst += sizeof words)
        std::memcpy(dst, words, sizeof words);
    for (; count > 0; --count, dst += 3) {
        dst[0] = static_cast<uint8_t>(v);
        dst[1] = static_cast<uint8_t>(v >> 8);
        dst[2] = static_cast<uint8_t>(v >> 16);
    }
}
