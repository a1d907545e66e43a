#pragma once

#include "audio/MusicEntry.h"
#include "core/String.h"

#include <cstdint>

namespace platform {
class MusicLoader;
class MusicPerformance;
} // namespace platform

// The process-wide music player: a table of loaded pieces (standard MIDI
// files) in slots that are reused before the table grows, and one
// synthesizer mixed into the sound system's output.
class MusicSystem {
  public:
    static platform::MusicPerformance* performance;
    static platform::MusicLoader* loader;
    static MusicEntry* segments;
    static int32_t numSegments;
    static int32_t numFree;
    static int32_t maxSegments;

    // Succeeds without a usable SoundFont too; music is then off and every
    // Load fails (see MissingSoundFont).
    static bool Init();
    // A MIDI file named relative to the current directory (or by an absolute
    // name); the slot, or -1.
    static int32_t Load(const String& fileName);
    // The SoundFont Init could not load, or null when music can play.
    static const char* MissingSoundFont();
    // False for an index outside the table; true for a free slot.
    static bool Unload(int32_t index);
    static bool UnloadAll();
    static bool Shutdown();

    // Starts the slot's music, replacing any that plays.
    static bool Play(int32_t index, bool loop);
    // Stops the slot's music if it plays and silences its notes at once.
    static bool Stop(int32_t index);
    static bool IsPlaying(int32_t index);

    // What the end of the program does: Shutdown and free the table.
    // Tests use it to start afresh.
    static void End();

    ~MusicSystem() { End(); }

  private:
    static bool CreateTable(int32_t capacity);
    static MusicEntry* Slot(int32_t index);
};
