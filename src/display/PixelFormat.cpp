#include "display/PixelFormat.h"

#include "display/Display.h"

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
    default:
        break;
    }
}

int32_t BytesPerPixel(bool threeFor32) {
    switch (Display::pixelBits) {
    case 15:
    case 16:
        return 2;
    case 24:
        return 3;
    case 32:
        return threeFor32 ? 3 : 4;
    default:
        return 0;
    }
}
