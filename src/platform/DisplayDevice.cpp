/*
 * Drives presentation through the selected backend's driver table. Create starts the window
 * system, and SetCooperativeLevel binds one window and opens its screen. Present or Flip then
 * moves the back buffer's pixels into the primary before Show hands them to that screen. A loss
 * flag shared by every device blocks presenting until Restore clears it; NoteDeviceReset and
 * SimulateLoss set it without needing an instance.
 */
#include "platform/DisplayDevice.h"

#include "platform/Backend.h"
#include "platform/NativeWindow.h"
#include "platform/PixelDepth.h"
#include "platform/StartupFaults.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {
// These are file-wide rather than per device, so a reset noted statically reaches whichever device
// is running.
bool lost = false;
bool restoreFails = false;
} // namespace

DisplayDevice* DisplayDevice::Create() {
    if (StartupStepFails(StartupStep::CreateDisplay))
        return nullptr;
    if (!Backend::Driver().startVideo())
        return nullptr;
    // A new device starts unlost even if an earlier one was left lost.
    lost = false;
    return new (std::nothrow) DisplayDevice;
}

DisplayDevice::~DisplayDevice() {
    if (screen)
        Backend::Driver().closeScreen(screen);
}

bool DisplayDevice::SetCooperativeLevel(WindowHandle target, bool wholeScreen) {
    // A device binds once: a second call fails while its screen is open.
    if (!IsWindow(target) || screen)
        return false;
    // The driver may succeed yet leave screen null for a window without a system counterpart; Show
    // then reports success without drawing.
    if (!Backend::Driver().openScreen(*target, screen))
        return false;
    window = target;
    fullScreen = wholeScreen;
    return true;
}

bool DisplayDevice::SetDisplayMode(int32_t width, int32_t height, int32_t bits) {
    if (!fullScreen || width <= 0 || height <= 0 || BytesPerPixelOf(bits, false) == 0)
        return false;
    // The desktop keeps its own mode; the renderer scales the frame to fill
    // the screen with its aspect ratio kept.
    if (screen && !Backend::Driver().setScreenSize(screen, width, height))
        return false;
    modeWidth = width;
    modeHeight = height;
    modeBits = bits;
    return true;
}

int32_t DisplayDevice::PrimaryBits() const {
    return fullScreen ? modeBits : Backend::Driver().desktopBits();
}

DeviceSurface* DisplayDevice::CreateScreenSurface(int32_t width, int32_t height) const {
    return DeviceSurface::Create(width, height, BytesPerPixelOf(PrimaryBits(), false));
}

bool DisplayDevice::Show(const DeviceSurface& primary) {
    if (!screen)
        return true;
    // Clamps to the client area: an 800x600 primary in a 640x480 window shows only 640x480 pixels.
    int32_t width = std::min(primary.width, window->width);
    int32_t height = std::min(primary.height, window->height);
    return Backend::Driver().showFrame(screen, primary.memory.get(), primary.pitch, PrimaryBits(),
                                       width, height);
}

namespace {

class BackToPrimary final : public RowCopy {
  public:
    BackToPrimary(const DeviceSurface& backBuffer, DeviceSurface& primary)
        : from(backBuffer), to(primary),
          rowBytes(size_t(std::min(from.width, to.width)) * size_t(to.bytesPerPixel)) {}

    void Rows(int32_t first, int32_t end) const override {
        if (first >= end)
            return;
        // Equal pitch and width make the rows one contiguous run, padding included: rows 10 to 20
        // at pitch 1280 copy as 12800 bytes.
        if (from.pitch == to.pitch && from.width == to.width) {
            std::memcpy(RowOf(to, first), RowOf(from, first),
                        size_t(to.pitch) * size_t(end - first));
            return;
        }
        for (int32_t y = first; y < end; ++y)
            std::memcpy(RowOf(to, y), RowOf(from, y), rowBytes);
    }

    int32_t RowCount() const { return std::min(from.height, to.height); }

  private:
    static uint8_t* RowOf(const DeviceSurface& surface, int32_t y) {
        return surface.memory.get() + size_t(y) * size_t(surface.pitch);
    }

    const DeviceSurface& from;
    DeviceSurface& to;
    size_t rowBytes;
};

} // namespace

bool DisplayDevice::Present(const DeviceSurface& backBuffer, DeviceSurface& primary,
                            RowSplit split) {
    if (lost || !IsWindow(window) || primary.locked || backBuffer.locked ||
        backBuffer.bytesPerPixel != primary.bytesPerPixel)
        return false;
    const BackToPrimary copy(backBuffer, primary);
    // The split receives the row count and may call Rows on disjoint ranges from several threads.
    if (split)
        split(copy.RowCount(), copy);
    else
        copy.Rows(0, copy.RowCount());
    return Show(primary);
}

bool DisplayDevice::Flip(DeviceSurface& primary, DeviceSurface& backBuffer) {
    if (lost || !IsWindow(window) || primary.locked || backBuffer.locked ||
        primary.width != backBuffer.width || primary.height != backBuffer.height ||
        primary.bytesPerPixel != backBuffer.bytesPerPixel)
        return false;
    // The pitch travels with its memory so each surface still addresses its own rows correctly.
    std::swap(primary.memory, backBuffer.memory);
    std::swap(primary.pitch, backBuffer.pitch);
    return Show(primary);
}

void DisplayDevice::WaitForVerticalBlank() const {
    if (window)
        Backend::Driver().waitForVerticalBlank(*window);
}

bool DisplayDevice::IsLost() const {
    return lost;
}

bool DisplayDevice::Restore() {
    if (!lost)
        return true;
    if (restoreFails)
        return false;
    // Without a screen there are no textures to rebuild, so only the flag is cleared.
    if (screen && !Backend::Driver().resetScreen(screen))
        return false;
    lost = false;
    return true;
}

void DisplayDevice::NoteDeviceReset() {
    lost = true;
}

void DisplayDevice::SimulateLoss(bool isLost, bool failRestore) {
    lost = isLost;
    restoreFails = failRestore;
}

} // namespace platform
