#pragma once

#include "display/Surface.h"
#include "platform/RowSplit.h"

#include <cstdint>

namespace platform {
class DisplayDevice;
}

// The process-wide display state. Every member is static: there is one
// screen. The one instance of the class exists only so that the device is
// shut down at process exit, after the two surfaces (see app/ProcessObjects.cpp).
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

    // Starts the device for the main window (platform::MainWindow), selects the
    // pixel format and makes the two surfaces. False when the device, its
    // mode or the full-screen back buffer cannot be had, and for screens of
    // a depth other than 15, 16, 24 or 32 bits, whose pixels nothing could draw.
    static bool Init(int32_t width, int32_t height, int32_t bitsPerPixel, bool windowed);
    // Shows the back buffer: a copy into the window, or a page flip. `split`
    // may share the copy out among threads; null copies on the calling thread.
    static bool Present(platform::RowSplit split = nullptr);
    static bool WaitForVerticalBlank();
    // Whether the primary surface has lost its contents, and its restore.
    static bool IsLost();
    static bool Restore();
    static void Shutdown();

    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display() { Shutdown(); }
};
