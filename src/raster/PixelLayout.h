#pragma once

#include "display/Display.h"
#include "display/PixelFormat.h"

#include <cstdint>
#include <cstring>

// The screen formats as compile-time layouts: the fillers pick one per
// triangle, so no per-pixel loop ever branches on the pixel depth or calls
// through the packer pointers. Each packs and unpacks exactly as the screen
// format's packers do; pixels are moved with memcpy because rows of 3-byte
// pixels have no alignment to rely on.
struct Pixel555 {
    static constexpr int32_t kBytes = 2;
    static uint32_t Pack(int32_t r, int32_t g, int32_t b) { return PackRGB555(r, g, b); }
    static void Unpack(uint32_t c, int32_t& r, int32_t& g, int32_t& b) { UnpackRGB555(c, r, g, b); }
    static uint32_t Load(const uint8_t* p) {
        uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(uint8_t* p, uint32_t c) {
        uint16_t v = static_cast<uint16_t>(c);
        std::memcpy(p, &v, sizeof v);
    }
};

struct Pixel565 : Pixel555 {
    static uint32_t Pack(int32_t r, int32_t g, int32_t b) { return PackRGB565(r, g, b); }
    static void Unpack(uint32_t c, int32_t& r, int32_t& g, int32_t& b) { UnpackRGB565(c, r, g, b); }
};

struct Pixel888 {
    static constexpr int32_t kBytes = 3;
    static uint32_t Pack(int32_t r, int32_t g, int32_t b) { return PackRGB888(r, g, b); }
    static void Unpack(uint32_t c, int32_t& r, int32_t& g, int32_t& b) { UnpackRGB888(c, r, g, b); }
    // Little-endian byte order, as a 32-bit pixel's low three bytes.
    static uint32_t Load(const uint8_t* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    static void Store(uint8_t* p, uint32_t c) {
        p[0] = static_cast<uint8_t>(c);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c >> 16);
    }
};

struct Pixel8888 : Pixel888 {
    static constexpr int32_t kBytes = 4;
    static uint32_t Load(const uint8_t* p) {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(uint8_t* p, uint32_t c) { std::memcpy(p, &c, sizeof c); }
};

// Calls visit(layout) with the layout of the current screen depth: 15 and 16
// bits are 2-byte pixels, 24 bits 3-byte pixels, anything else 4-byte pixels.
template <class Visitor> void VisitPixelLayout(Visitor&& visit) {
    switch (Display::pixelBits) {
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
        visit(Pixel8888{});
        break;
    }
}
