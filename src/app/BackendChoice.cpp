/*
 * Two calls that pick the platform backend: a window system or headless.
 */
#include "app/BackendChoice.h"

#include "platform/Backend.h"

void UseWindowSystem() {
    platform::Backend::Select(platform::BackendKind::Sdl);
}

void UseHeadless(int32_t desktopBits) {
    platform::Backend::Select(platform::BackendKind::Null, desktopBits);
}
