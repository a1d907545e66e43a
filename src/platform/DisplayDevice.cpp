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
bool lost = false;
bool restoreFails = false;
} // namespace

DisplayDevice* DisplayDevice::Create() {
    if (StartupStepFails(StartupStep::CreateDisplay))
        return nullptr;
    if (!Backend::Driver().startVideo())
        return nullptr;
    lost = false;
    return new (std::nothrow) DisplayDevice;
}

DisplayDevice::~DisplayDevice() {
    if (screen)
        Backend::Driver().closeScreen(screen);
}

bool DisplayDevice::SetCooperativeLevel(WindowHandle target, bool wholeScreen) {
    if (!IsWindow(target) || screen)
        return false;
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
    int32_t width = std::min(primary.width, window->width);
    int32_t height = std::min(primary.height, window->height);
    return Backend::Driver().showFrame(screen, primary.memory.get(), primary.pitch, PrimaryBits(),
                                       width, height);
}

bool DisplayDevice::Present(const DeviceSurface& backBuffer, DeviceSurface& primary) {
    if (lost || !IsWindow(window) || primary.locked || backBuffer.locked ||
        backBuffer.bytesPerPixel != primary.bytesPerPixel)
        return false;
    int32_t rows = std::min(backBuffer.height, primary.height);
    size_t rowBytes =
        size_t(std::min(backBuffer.width, primary.width)) * size_t(primary.bytesPerPixel);
    if (backBuffer.pitch == primary.pitch && backBuffer.width == primary.width) {
        std::memcpy(primary.memory.get(), backBuffer.memory.get(),
                    size_t(primary.pitch) * size_t(rows));
    } else {
        for (int32_t y = 0; y < rows; ++y)
            std::memcpy(primary.memory.get() + size_t(y) * size_t(primary.pitch),
                        backBuffer.memory.get() + size_t(y) * size_t(backBuffer.pitch), rowBytes);
    }
    return Show(primary);
}

bool DisplayDevice::Flip(DeviceSurface& primary, DeviceSurface& backBuffer) {
    if (lost || !IsWindow(window) || primary.locked || backBuffer.locked ||
        primary.width != backBuffer.width || primary.height != backBuffer.height ||
        primary.bytesPerPixel != backBuffer.bytesPerPixel)
        return false;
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
