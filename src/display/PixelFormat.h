#pragma once

#include <cstdint>

// Packers neither mask nor clamp: a component above 255 spills into the next
// field, exactly as the screen formats were always packed.
inline uint32_t PackRGB565(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint32_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
inline uint32_t PackRGB555(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint32_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}
inline uint32_t PackRGB888(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint32_t>((r << 16) | (g << 8) | b);
}

// Inline so that the triangle fillers can unpack texels without a call per pixel.
inline void UnpackRGB565(uint32_t c, int32_t& r, int32_t& g, int32_t& b) {
    r = static_cast<int32_t>(((c >> 11) & 0x1F) << 3);
    g = static_cast<int32_t>(((c >> 5) & 0x3F) << 2);
    b = static_cast<int32_t>((c & 0x1F) << 3);
}
inline void UnpackRGB555(uint32_t c, int32_t& r, int32_t& g, int32_t& b) {
    r = static_cast<int32_t>(((c >> 10) & 0x1F) << 3);
    g = static_cast<int32_t>(((c >> 5) & 0x1F) << 3);
    b = static_cast<int32_t>((c & 0x1F) << 3);
}
inline void UnpackRGB888(uint32_t c, int32_t& r, int32_t& g, int32_t& b) {
    r = static_cast<int32_t>((c >> 16) & 0xFF);
    g = static_cast<int32_t>((c >> 8) & 0xFF);
    b = static_cast<int32_t>(c & 0xFF);
}

using PackFunction = uint32_t (*)(int32_t r, int32_t g, int32_t b);
using UnpackFunction = void (*)(uint32_t c, int32_t& r, int32_t& g, int32_t& b);

// Screen format and 16-bit image format packers; null until a pixel depth is
// selected (by Display::Init, or by SelectPixelFormat for a plain frame buffer).
extern PackFunction PackColor;
extern UnpackFunction UnpackColor;
extern PackFunction PackColor16;
extern UnpackFunction UnpackColor16;

// Sets Display::pixelBits and the four packers for a depth of 15, 16, 24 or 32.
// Any other depth still sets pixelBits but leaves the packers as they were.
void SelectPixelFormat(int32_t bits);

// 2 for 15/16 bits, 3 for 24, 3 or 4 for 32 (threeFor32), 0 otherwise.
int32_t BytesPerPixel(bool threeFor32);
