/*
 * Holds the process-wide backend choice and its driver table; Driver picks the table lazily from
 * the choice, SDL by default, when Select never ran.
 */
#include "platform/Backend.h"

#include "platform/NativeWindow.h"

namespace platform {

namespace {
BackendKind selected = BackendKind::Sdl;
const BackendDriver* driver = nullptr;
} // namespace

void Backend::Select(BackendKind kind, int32_t nullDesktopBits) {
    SetNullDesktopBits(nullDesktopBits);
    // The old table's window system stops before the table changes.
    if (driver && kind != selected)
        StopVideo();
    selected = kind;
    driver = kind == BackendKind::Null ? &NullDriver() : &SdlDriver();
}

BackendKind Backend::Selected() {
    return selected;
}

const BackendDriver& Backend::Driver() {
    if (!driver)
        driver = selected == BackendKind::Null ? &NullDriver() : &SdlDriver();
    return *driver;
}

void Backend::StopVideo() {
    ReleaseWindows();
    Driver().stopVideo();
}

} // namespace platform
