#pragma once

#include "platform/BackendDriver.h"
#include "platform/DeviceSurface.h"
#include "platform/Messages.h"
#include "platform/RowSplit.h"

#include <cstdint>

namespace platform {

// The display device. The primary surface is the window's client area kept
// in memory: presenting copies the back buffer into it (windowed) or swaps
// the two (full-screen flip), then hands it to the backend's screen to show.
// The memory copy comes first on every backend, so the primary always holds
// the last presented frame.
class DisplayDevice {
  public:
    // Null when the device cannot start (no display, or an injected failure).
    static DisplayDevice* Create();
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;
    ~DisplayDevice();

    // Binds the device to the window; full-screen owns the screen.
    bool SetCooperativeLevel(WindowHandle window, bool fullScreen);
    // Full-screen only: the mode the primary takes; 15, 16, 24 or 32 bits.
    bool SetDisplayMode(int32_t width, int32_t height, int32_t bits);
    // Bit count of the primary's pixel format: the desktop's when windowed,
    // the display mode's when full-screen.
    int32_t PrimaryBits() const;
    // A surface of the window's size in the primary's format; the caller owns it.
    DeviceSurface* CreateScreenSurface(int32_t width, int32_t height) const;

    // Windowed presentation: copy the back buffer into the primary and show
    // it. `split` may share the copy out among threads; null copies it all
    // on the calling thread.
    bool Present(const DeviceSurface& backBuffer, DeviceSurface& primary, RowSplit split = nullptr);
    // Full-screen presentation: exchange the two surfaces' pixels and show
    // the new primary. Fails while the device is lost or a surface is locked.
    bool Flip(DeviceSurface& primary, DeviceSurface& backBuffer);
    void WaitForVerticalBlank() const;

    bool IsLost() const;
    bool Restore();

    // A window-system reset has discarded the device's textures.
    static void NoteDeviceReset();
    // Test seam: the device reports itself lost; restoring fails while
    // `restoreFails` is set.
    static void SimulateLoss(bool lost, bool restoreFails);

  private:
    DisplayDevice() = default;
    bool Show(const DeviceSurface& primary);

    WindowHandle window = nullptr;
    bool fullScreen = false;
    int32_t modeWidth = 0;
    int32_t modeHeight = 0;
    int32_t modeBits = 0;
    Screen* screen = nullptr;
};

} // namespace platform
