#pragma once

#include <cstdint>
#include <cstring>

// How pixels of 2, 3 and 4 bytes sit in memory, for the memory blits here and
// for the screen formats built on them (display/PixelFormat.h). Pixels move
// with memcpy or byte by byte: rows of 3-byte pixels have no alignment to rely
// on. The colour bits are the ones a colour key is compared on: the fourth byte
// of a 32-bit pixel is not part of its colour.
namespace platform {

template <typename Word, uint32_t ColorBits> struct PixelWord {
    using Value = Word;
    static constexpr int32_t kBytes = sizeof(Word);
    static constexpr Word kColorBits = ColorBits;
    static Word Load(const uint8_t* p) {
        Word v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(uint8_t* p, Word v) { std::memcpy(p, &v, sizeof v); }
};

using PixelStore16 = PixelWord<uint16_t, 0xFFFF>;
using PixelStore32 = PixelWord<uint32_t, 0xFFFFFF>;

// Little-endian byte order, as a 32-bit pixel's low three bytes.
struct PixelStore24 {
    using Value = uint32_t;
    static constexpr int32_t kBytes = 3;
    static constexpr uint32_t kColorBits = 0xFFFFFF;
    static uint32_t Load(const uint8_t* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    static void Store(uint8_t* p, uint32_t v) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
};

} // namespace platform
