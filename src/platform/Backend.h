#pragma once

#include <cstdint>

namespace platform {

// Which backend the platform layer runs on. Windowed runs use SDL's video
// subsystem; headless runs touch no display at all: windows are records in
// memory, frames are presented into memory and input comes from a script.
// One process-wide instance ends the video subsystem when the process exits.
class Backend {
  public:
    static bool headless;
    // Pixel depth the headless "desktop" pretends to have.
    static int32_t headlessDepth;

    // Starts SDL's video subsystem once; false when there is no display to use.
    static bool StartVideo();
    static bool VideoStarted();
    // Releases every window and ends the video subsystem.
    static void StopVideo();

    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    ~Backend() { StopVideo(); }
};

} // namespace platform
