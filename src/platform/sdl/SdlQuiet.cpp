#include "platform/sdl/SdlBackend.h"

#include <dlfcn.h>

#include <cstdarg>

namespace platform::sdl {

namespace {

// Loads `library`, which SDL loads itself when it probes a driver, and hands
// `handler` to its `setter`. Loading it first means the handler is in place
// before SDL's first call. The library stays loaded: the handler must outlive
// every use of it. No library, nothing to quiet.
template <typename Result, typename Handler>
void SetHandler(const char* library, const char* setter, Handler handler) {
    void* loaded = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    if (!loaded)
        return;
    using Setter = Result (*)(Handler);
    if (auto set = reinterpret_cast<Setter>(dlsym(loaded, setter)))
        set(handler);
}

// alsa-lib writes its configuration errors straight to stderr, eight lines
// on every start of a machine without a sound card, before SDL moves on to
// its next driver.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libwayland-client writes an error line to stderr each time SDL looks for a
// compositor where no runtime folder is set, as on a console or over ssh.
using WaylandLogHandler = void (*)(const char*, va_list);
void DropWaylandLog(const char*, va_list) {}

} // namespace

void QuietAlsa() {
    static bool done = false;
    if (!done)
        SetHandler<int, AlsaErrorHandler>("libasound.so.2", "snd_lib_error_set_handler",
                                          &DropAlsaError);
    done = true;
}

void QuietWayland() {
    static bool done = false;
    if (!done)
        SetHandler<void, WaylandLogHandler>("libwayland-client.so.0", "wl_log_set_handler_client",
                                            &DropWaylandLog);
    done = true;
}

} // namespace platform::sdl
