#pragma once

#include "display/Surface.h"

#include <cstdint>

namespace platform {
class DisplayDevice;
}

// The process-wide display state. Every member is static: there is one screen.
class Display {
public:
    static platform::DisplayDevice* device;
    static int32_t width;
    static int32_t height;
    static int32_t bitsPerPixel;
    static bool windowed;
    // Bit count of the screen format (15, 16, 24 or 32); 0 until a format is selected.
    static int32_t pixelBits;
    static Surface primary;
    static Surface backBuffer;
};
