#pragma once

#include "app/Scene.h"
#include "audio/Sound.h"

#include <cstdint>

// The sound demo (--scene sound), run from the assets folder: a tune loops
// in the background while Space plays a sound effect in the middle, the left
// and right arrows play it from that side, and M stops or restarts the tune.
class SoundScene : public Scene {
  public:
    static constexpr const char* EFFECT_FILE = "blip.wav";
    static constexpr const char* MUSIC_FILE = "theme.mid";

    Sound effect;
    // The tune's music slot; -1 when it could not be loaded.
    int32_t musicSlot = -1;

    void SetUp(App& app) override;
    void Toggles(App& app) override;
    void Draw(App& app) override;

  private:
    // True in the frame a key goes down, not for as long as it is held.
    bool Pressed(uint8_t code);

    bool wasDown[256] = {};
};
