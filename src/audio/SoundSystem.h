#pragma once

#include "audio/Sound.h"

#include <cstdint>

namespace platform {
class AudioDevice;
}

// The process-wide sound output and its table of sounds. One instance lives
// among the process-wide objects; its destruction ends the sound system.
class SoundSystem {
  public:
    static platform::AudioDevice* directSound;
    static Sound* sounds;
    static int32_t numSounds;
    static int32_t maxSounds;

    // Starts the output (a real device, or the silent sink without one) with
    // an empty table of 10 sounds. False only when no output can start.
    static bool Init();
    static bool ReleaseAll();
    // What the end of the program does: release the sounds, the table and
    // the output. Tests use it to start afresh.
    static void End();

    ~SoundSystem() { End(); }
};
