#pragma once

#include "display/Display.h"
#include "platform/PixelStore.h"

#include <cstddef>
#include <cstdint>

// Packers neither mask nor clamp: a component above 255 spills into the next
// field, exactly as the screen formats were always packed. Fields are moved
// into place on unsigned values, so a negative component (a colour read from a
// file) gives some colour rather than undefined behaviour; the right shifts
// stay signed, which the fillers' vector loops fold into a single shift.
inline uint32_t PackRGB565(int32_t r, int32_t g, int32_t b) {
    return (uint32_t(r >> 3) << 11) | (uint32_t(g >> 2) << 5) | uint32_t(b >> 3);
}
inline uint32_t PackRGB555(int32_t r, int32_t g, int32_t b) {
    return (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | uint32_t(b >> 3);
}
inline uint32_t PackRGB888(int32_t r, int32_t g, int32_t b) {
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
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

// The screen formats as compile-time layouts: each packs and unpacks exactly as
// its format's packers and keeps its pixels as platform/PixelStore.h lays them
// out. Code that touches many pixels (the fillers, lines, image rows) picks a
// layout once, so no per-pixel loop branches on the depth or calls through the
// packer pointers.
template <class Store, uint32_t (*PackFn)(int32_t, int32_t, int32_t),
          void (*UnpackFn)(uint32_t, int32_t&, int32_t&, int32_t&)>
struct ScreenPixel : Store {
    static uint32_t Pack(int32_t r, int32_t g, int32_t b) { return PackFn(r, g, b); }
    static void Unpack(uint32_t c, int32_t& r, int32_t& g, int32_t& b) { UnpackFn(c, r, g, b); }
};
using Pixel555 = ScreenPixel<platform::PixelStore16, PackRGB555, UnpackRGB555>;
using Pixel565 = ScreenPixel<platform::PixelStore16, PackRGB565, UnpackRGB565>;
// Blue, green, red in memory.
using Pixel888 = ScreenPixel<platform::PixelStore24, PackRGB888, UnpackRGB888>;
// Blue, green, red and a fourth byte that packing leaves 0.
using Pixel8888 = ScreenPixel<platform::PixelStore32, PackRGB888, UnpackRGB888>;

// Calls visit(layout) with the layout of a depth: 15 and 16 bits are 2-byte
// pixels, 24 bits 3-byte pixels, anything else 4-byte pixels, or 3-byte ones
// with threeFor32 (the stored format of loaded images).
template <class Visitor> void VisitPixelLayoutOf(int32_t bits, bool threeFor32, Visitor&& visit) {
    switch (bits) {
    case 15:
        visit(Pixel555{});
        break;
    case 16:
        visit(Pixel565{});
        break;
    case 24:
        visit(Pixel888{});
        break;
    default:
        if (threeFor32)
            visit(Pixel888{});
        else
            visit(Pixel8888{});
        break;
    }
}

// The current screen's layout.
template <class Visitor> void VisitPixelLayout(Visitor&& visit) {
    VisitPixelLayoutOf(Display::pixelBits, false, visit);
}

// The layout images are stored in on the current screen: the screen's own,
// with 3-byte pixels on a 32-bit screen.
template <class Visitor> void VisitImageLayout(Visitor&& visit) {
    VisitPixelLayoutOf(Display::pixelBits, true, visit);
}

// Packs `count` pixels of three 8-bit components into `Layout` pixels; R, G and
// B are the components' places within each three bytes of `from`.
template <class Layout, int R, int G, int B>
void PackTriples(const uint8_t* from, uint8_t* to, size_t count) {
    for (size_t i = 0; i < count; ++i, from += 3, to += Layout::kBytes)
        Layout::Store(to, Layout::Pack(from[R], from[G], from[B]));
}
