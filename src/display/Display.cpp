#include "display/Display.h"

#include "display/PixelFormat.h"
#include "platform/DisplayDevice.h"
#include "platform/FailureHint.h"
#include "platform/NativeWindow.h"

// The two surfaces are defined with the other process-wide objects, in
// app/ProcessObjects.cpp, so that their construction order is fixed.
platform::DisplayDevice* Display::device = nullptr;
int32_t Display::width = 0;
int32_t Display::height = 0;
int32_t Display::bitsPerPixel = 0;
bool Display::windowed = false;
int32_t Display::pixelBits = 0;

namespace {

// Makes `surface` a whole-screen surface of the device, as the primary and
// the full-screen back buffer are; false when the device cannot make it.
bool TakeScreenSurface(Surface& surface, int32_t width, int32_t height) {
    surface.Destroy();
    surface.width = width;
    surface.height = height;
    surface.colorKey = 0;
    surface.ddSurface = Display::device->CreateScreenSurface(width, height);
    return surface.ddSurface != nullptr;
}

bool IsDrawableDepth(int32_t bits) {
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

constexpr const char* kUndrawableDesktop =
    "the desktop's colour depth is not one the engine draws in; "
    "set the desktop to 15, 16, 24 or 32 bits per pixel";

} // namespace

bool Display::Init(int32_t w, int32_t h, int32_t bits, bool isWindowed) {
    Shutdown();
    width = w;
    height = h;
    bitsPerPixel = bits;
    windowed = isWindowed;

    device = platform::DisplayDevice::Create();
    if (!device)
        return false;
    // A window shows frames in the desktop's format. One the engine cannot
    // draw in is refused before the screen is opened, where the system may
    // fail for the same reason without saying why (an 8-bit X desktop does).
    if (windowed && !IsDrawableDepth(device->PrimaryBits())) {
        platform::SetFailureHint(kUndrawableDesktop);
        return false;
    }
    if (!device->SetCooperativeLevel(platform::MainWindow(), !windowed))
        return false;
    if (!windowed && !device->SetDisplayMode(width, height, bitsPerPixel))
        return false;

    // A missing primary is not fatal here: frames simply never run (App::CanRender).
    int32_t screenBits = device->PrimaryBits();
    if (!IsDrawableDepth(screenBits))
        return false;
    TakeScreenSurface(primary, width, height);
    SelectPixelFormat(screenBits);

    if (windowed) {
        backBuffer.Create(width, height, DDSCAPS_SYSTEMMEMORY, -1, true);
    } else {
        if (!TakeScreenSurface(backBuffer, width, height))
            return false;
        primary.Clear(0);
    }
    backBuffer.Clear(0);
    return true;
}

bool Display::Present(platform::RowSplit split) {
    if (!primary.IsValid() || !backBuffer.IsValid() || !device)
        return false;
    if (windowed)
        return device->Present(*backBuffer.ddSurface, *primary.ddSurface, split);
    // A flip fails only while the device is lost or a surface is locked;
    // asking again at once cannot help, so the frame is dropped and the next
    // pass of the main loop restores the device first.
    return device->Flip(*primary.ddSurface, *backBuffer.ddSurface);
}

bool Display::WaitForVerticalBlank() {
    if (device)
        device->WaitForVerticalBlank();
    return true;
}

bool Display::IsLost() {
    return device && device->IsLost();
}

bool Display::Restore() {
    return device && device->Restore();
}

void Display::Shutdown() {
    delete device;
    device = nullptr;
    width = height = 0;
}
