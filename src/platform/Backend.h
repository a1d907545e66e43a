#pragma once

#include "platform/BackendDriver.h"

#include <cstdint>

namespace platform {

enum class BackendKind : uint8_t {
    Sdl,  // a window, the sound card, the keyboard and mouse through SDL
    Null, // no display or sound card: frames stay in memory, sound goes to a
          // silent sink that keeps time, input comes from the ScriptedInput
};

// The backend the platform layer runs on, chosen once before the services
// start. One process-wide instance ends the window system at process exit.
class Backend {
  public:
    // `nullDesktopBits` is the pixel depth the null backend's desktop pretends
    // to have (15, 16, 24 or 32). Switching backends releases the window and
    // ends the previous window system.
    static void Select(BackendKind kind, int32_t nullDesktopBits = 32);
    static BackendKind Selected();
    static const BackendDriver& Driver();

    // Releases every window and ends the window system.
    static void StopVideo();

    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    ~Backend() { StopVideo(); }
};

// The tables of the two backends.
const BackendDriver& SdlDriver();
const BackendDriver& NullDriver();
// Desktop depth the null backend reports.
void SetNullDesktopBits(int32_t bits);

} // namespace platform
