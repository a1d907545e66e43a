#include "platform/Backend.h"

#include "platform/NativeWindow.h"

#include <SDL.h>

namespace platform {

bool Backend::headless = false;
int32_t Backend::headlessDepth = 32;

namespace {
bool videoStarted = false;
}

bool Backend::StartVideo() {
    if (!videoStarted)
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return videoStarted;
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
