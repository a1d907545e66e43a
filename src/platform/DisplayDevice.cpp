#include "platform/DisplayDevice.h"

#include "platform/Backend.h"
#include "platform/NativeWindow.h"
#include "platform/PixelDepth.h"
#include "platform/StartupFaults.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace platform {

namespace {

bool lost = false;
bool restoreFails = false;

// Texture formats whose memory layout matches the engine's pixels exactly.
uint32_t SdlFormatFor(int32_t bits) {
    switch (bits) {
    case 15:
        return SDL_PIXELFORMAT_RGB555;
    case 16:
        return SDL_PIXELFORMAT_RGB565;
    case 24:
        return SDL_PIXELFORMAT_BGR24; // bytes blue, green, red
    case 32:
        return SDL_PIXELFORMAT_RGB888; // 0x00RRGGBB words
    default:
        return SDL_PIXELFORMAT_UNKNOWN;
    }
}

int32_t DesktopBits() {
    if (Backend::headless)
        return Backend::headlessDepth;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    switch (SDL_BYTESPERPIXEL(mode.format)) {
    case 4:
        return 32;
    case 3:
        return 24;
    case 2:
        return SDL_BITSPERPIXEL(mode.format) == 15 ? 15 : 16;
    default:
        return int32_t(SDL_BITSPERPIXEL(mode.format));
    }
}

} // namespace

DisplayDevice* DisplayDevice::Create() {
    if (StartupStepFails(StartupStep::CreateDisplay))
        return nullptr;
    if (!Backend::headless && !Backend::StartVideo())
        return nullptr;
    lost = false;
    return new (std::nothrow) DisplayDevice;
}

DisplayDevice::~DisplayDevice() {
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
}

bool DisplayDevice::SetCooperativeLevel(WindowHandle target, bool wholeScreen) {
    if (!IsWindow(target) || renderer)
        return false;
    if (target->sdl) {
        renderer = SDL_CreateRenderer(target->sdl, -1, 0);
        if (!renderer)
            return false;
    }
    window = target;
    fullScreen = wholeScreen;
    return true;
}

bool DisplayDevice::SetDisplayMode(int32_t width, int32_t height, int32_t bits) {
    if (!fullScreen || width <= 0 || height <= 0 || BytesPerPixelOf(bits, false) == 0)
        return false;
    // The desktop keeps its own mode; the renderer scales the frame to fill
    // the screen with its aspect ratio kept.
    if (renderer && SDL_RenderSetLogicalSize(renderer, width, height) != 0)
        return false;
    modeWidth = width;
    modeHeight = height;
    modeBits = bits;
    return true;
}

int32_t DisplayDevice::PrimaryBits() const {
    return fullScreen ? modeBits : DesktopBits();
}

DeviceSurface* DisplayDevice::CreateScreenSurface(int32_t width, int32_t height) const {
    return DeviceSurface::Create(width, height, BytesPerPixelOf(PrimaryBits(), false));
}

bool DisplayDevice::CreateTexture() {
    if (texture)
        SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SdlFormatFor(PrimaryBits()), SDL_TEXTUREACCESS_STREAMING,
                                window->width, window->height);
    return texture != nullptr;
}

bool DisplayDevice::Show(const DeviceSurface& primary) {
    if (!renderer)
        return true;
    if (!texture && !CreateTexture())
        return false;
    int32_t width = std::min(primary.width, window->width);
    int32_t height = std::min(primary.height, window->height);
    SDL_Rect area{0, 0, width, height};
    if (SDL_UpdateTexture(texture, &area, primary.memory.get(), primary.pitch) != 0)
        return false;
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, &area, &area);
    SDL_RenderPresent(renderer);
    return true;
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
    if (!window || !window->sdl)
        return;
    SDL_DisplayMode mode;
    int32_t refresh = 60;
    if (SDL_GetWindowDisplayMode(window->sdl, &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    uint32_t period = uint32_t(1000 / refresh);
    if (period > 0)
        SDL_Delay(period - SDL_GetTicks() % period);
}

bool DisplayDevice::IsLost() const {
    return lost;
}

bool DisplayDevice::Restore() {
    if (!lost)
        return true;
    if (restoreFails)
        return false;
    if (renderer && !CreateTexture())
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
