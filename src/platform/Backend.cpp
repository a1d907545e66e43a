#include "platform/Backend.h"

#include "platform/NativeWindow.h"

#include <SDL.h>

#include <cstring>

namespace platform {

bool Backend::headless = false;
int32_t Backend::headlessDepth = 32;

namespace {
bool videoStarted = false;
}

bool Backend::StartVideo() {
    if (videoStarted)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // With no display SDL falls back to drivers that show nothing; a window
    // there would run unseen with no way to close it. Such a driver is used
    // only when it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoStarted = true;
    return true;
}

bool Backend::VideoStarted() {
    return videoStarted;
}

void Backend::StopVideo() {
    ReleaseWindows();
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

} // namespace platform
