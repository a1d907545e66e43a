#include "platform/FailureHint.h"
#include "platform/NativeWindow.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {

namespace {
bool videoStarted = false;

SDL_Window* SdlWindow(const NativeWindow& window) {
    return static_cast<SDL_Window*>(window.system);
}
} // namespace

constexpr const char* kNoDisplay = "no display found; run with --headless or set DISPLAY";

bool StartVideo() {
    if (videoStarted)
        return true;
    QuietWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetFailureHint(kNoDisplay);
        return false;
    }
    // With no display SDL falls back to drivers that show nothing; a window
    // there would run unseen with no way to close it. Such a driver is used
    // only when it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SetFailureHint(kNoDisplay);
        return false;
    }
    videoStarted = true;
    return true;
}

bool VideoStarted() {
    return videoStarted;
}

void StopVideo() {
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    ForgetInput();
}

int32_t DesktopBits() {
    SDL_DisplayMode mode;
    if (!videoStarted || SDL_GetDesktopDisplayMode(0, &mode) != 0)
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

bool CreateWindow(NativeWindow& window, const char* title) {
    // A full-screen window is made at the desktop's size in the screen's
    // corner, so it covers the screen even where no window manager
    // enlarges it; a framed window is centred on the desktop.
    bool popup = (window.style & WS_POPUP) != 0;
    uint32_t flags = SDL_WINDOW_HIDDEN;
    int position = int(SDL_WINDOWPOS_CENTERED), outerWidth = window.width,
        outerHeight = window.height;
    SDL_DisplayMode desktop;
    if (popup && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        position = 0;
        outerWidth = desktop.w;
        outerHeight = desktop.h;
    }
    window.system = SDL_CreateWindow(title, position, position, outerWidth, outerHeight, flags);
    return window.system != nullptr;
}

void DestroyWindow(NativeWindow& window) {
    if (window.system)
        SDL_DestroyWindow(SdlWindow(window));
    window.system = nullptr;
}

void ShowWindow(NativeWindow& window, bool visible) {
    if (!window.system)
        return;
    if (visible)
        SDL_ShowWindow(SdlWindow(window));
    else
        SDL_HideWindow(SdlWindow(window));
}

void WindowBorders(const NativeWindow& window, int32_t& left, int32_t& top) {
    int bottom = 0, right = 0, l = 0, t = 0;
    // Window managers that do not report their frame leave the borders at 0:
    // the client area is the requested size either way.
    if (window.system &&
        SDL_GetWindowBordersSize(SdlWindow(window), &t, &l, &bottom, &right) == 0) {
        left = l;
        top = t;
    }
}

void ShowCursor(bool visible) {
    if (videoStarted)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void WaitForEvent(int32_t timeoutMilliseconds) {
    if (videoStarted)
        SDL_WaitEventTimeout(nullptr, timeoutMilliseconds);
    else
        SDL_Delay(uint32_t(timeoutMilliseconds > 0 ? timeoutMilliseconds : 0));
}

bool ShowMessageBox(const char* caption, const char* text) {
    return StartVideo() &&
           SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr) == 0;
}

} // namespace platform::sdl
