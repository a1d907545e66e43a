#pragma once

#include "audio/Sound.h"

#include <cstdint>

class App;

// The sound demo (--scene sound), run from the assets folder: a tune loops
// in the background while Space plays a sound effect in the middle, the left
// and right arrows play it from that side, and M stops or restarts the tune.
class SoundScene {
  public:
    static constexpr const char* EFFECT_FILE = "blip.wav";
    static constexpr const char* MUSIC_FILE = "theme.mid";

    static Sound effect;
    // The tune's music slot; -1 when it could not be loaded.
    static int32_t musicSlot;

    static void SetUp(App& app);
    static void Toggles(App& app);
    static void Draw(App& app);
};
