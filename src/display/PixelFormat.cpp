/*
 * Holds the screen-format packer pointers and sets them from a pixel depth. A 24- or 32-bit screen
 * keeps 5-6-5 for the 16-bit image packers, while 15- and 16-bit screens use their own format for
 * both pairs.
 */
#include "display/PixelFormat.h"

#include "display/Display.h"
#include "platform/PixelDepth.h"

PackFunction PackColor = nullptr;
UnpackFunction UnpackColor = nullptr;
PackFunction PackColor16 = nullptr;
UnpackFunction UnpackColor16 = nullptr;

void SelectPixelFormat(int32_t bits) {
    Display::pixelBits = bits;
    switch (bits) {
    case 15:
        PackColor = PackColor16 = PackRGB555;
        UnpackColor = UnpackColor16 = UnpackRGB555;
        break;
    case 16:
        PackColor = PackColor16 = PackRGB565;
        UnpackColor = UnpackColor16 = UnpackRGB565;
        break;
    case 24:
    case 32:
        PackColor = PackRGB888;
        UnpackColor = UnpackRGB888;
        PackColor16 = PackRGB565;
        UnpackColor16 = UnpackRGB565;
        break;
    // Depth is recorded in pixelBits before the switch, so BytesPerPixel follows it even when the
    // packers stay unchanged.
    default:
        break;
    }
}

int32_t BytesPerPixel(bool threeFor32) {
    // Reads the depth from Display::pixelBits, so the result changes with each SelectPixelFormat.
    return platform::BytesPerPixelOf(Display::pixelBits, threeFor32);
}
