#include "image/RowConverter.h"

#include "display/Display.h"
#include "display/PixelFormat.h"

#include <cstring>

namespace {

inline void Store16(uint8_t* to, uint32_t word) {
    auto value = uint16_t(word);
    std::memcpy(to, &value, 2);
}

// Blue, green, red (and 0 on 4-byte screens) from 8-bit components.
inline uint32_t Pixel888(int32_t r, int32_t g, int32_t b) {
    return uint32_t(b) | (uint32_t(g) << 8) | (uint32_t(r) << 16);
}

template <uint32_t (*Pack)(int32_t, int32_t, int32_t)>
void PackTriples(const uint8_t* from, uint8_t* to, int32_t count) {
    for (int32_t i = 0; i < count; ++i, from += 3, to += 2)
        Store16(to, Pack(from[2], from[1], from[0]));
}

// Screen pixels of N bytes looked up in a table of palette colours.
template <int N>
void LookUp(const uint32_t* colors, const uint8_t* from, uint8_t* to, int32_t count) {
    for (int32_t i = 0; i < count; ++i, to += N)
        std::memcpy(to, &colors[from[i]], N);
}

// 16-bit words unpacked into screen pixels of N (3 or 4) bytes.
template <int N> void UnpackWords(const uint8_t* from, uint8_t* to, int32_t count) {
    for (int32_t i = 0; i < count; ++i, from += 2, to += N) {
        uint16_t word;
        std::memcpy(&word, from, 2);
        int32_t r, g, b;
        UnpackColor16(word, r, g, b);
        uint32_t pixel = Pixel888(r, g, b);
        std::memcpy(to, &pixel, N);
    }
}

} // namespace

RowConverter::RowConverter(int32_t bits, const uint8_t* palette, int32_t bytes)
    : imageBits(bits), screenBytes(bytes), is555(Display::pixelBits == 15), colors{} {
    for (int i = 0; palette && i < 256; ++i) {
        const uint8_t* entry = palette + 4 * i;
        colors[i] = screenBytes == 2 ? PackColor16(entry[0], entry[1], entry[2])
                                     : Pixel888(entry[0], entry[1], entry[2]);
    }
}

void RowConverter::Convert(const uint8_t* from, uint8_t* to, int32_t count) const {
    if ((imageBits == 16 && screenBytes == 2) || (imageBits == 24 && screenBytes == 3)) {
        std::memcpy(to, from, size_t(count) * size_t(screenBytes));
        return;
    }
    if (imageBits == 8) {
        if (screenBytes == 2)
            LookUp<2>(colors, from, to, count);
        else if (screenBytes == 3)
            LookUp<3>(colors, from, to, count);
        else
            LookUp<4>(colors, from, to, count);
        return;
    }
    if (imageBits == 24 && screenBytes == 2) {
        // 16-bit data follows the screen's own 16-bit layout.
        if (is555)
            PackTriples<PackRGB555>(from, to, count);
        else
            PackTriples<PackRGB565>(from, to, count);
        return;
    }
    if (imageBits == 24) { // onto 4-byte pixels: the fourth byte is 0
        for (int32_t i = 0; i < count; ++i, from += 3, to += 4) {
            uint32_t pixel = Pixel888(from[2], from[1], from[0]);
            std::memcpy(to, &pixel, 4);
        }
        return;
    }
    if (imageBits == 16) { // onto 3- or 4-byte pixels
        if (screenBytes == 3)
            UnpackWords<3>(from, to, count);
        else
            UnpackWords<4>(from, to, count);
    }
}
