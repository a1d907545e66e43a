// Sound on the engine: a tune from a standard MIDI file loops in the
// background, and a WAV sound effect plays from the left, the middle and the
// right in turn. Without a sound card (or headless) it all runs silently,
// keeping time.
#include "RunExample.h"

#include <cstdio>

class SoundScene : public Scene {
  public:
    Sound effect;      // one WAV sample in a buffer of the mixer
    int32_t tune = -1; // the tune's music slot
    int32_t frame = 0;

    void SetUp(App&) override {
        effect.Load("blip.wav");
        tune = MusicSystem::Load("theme.mid"); // -1 when it cannot be loaded
        MusicSystem::Play(tune, true);         // loop
    }

    void Draw(App&) override {
        // Every 40 frames the effect plays again, from the next side; the pan
        // is in hundredths of a decibel.
        const int32_t pans[] = {-2000, 0, 2000};
        const int32_t pan = pans[frame / 40 % 3];
        if (frame % 40 == 0) {
            effect.SetPan(pan);
            effect.Play(false);
        }
        const uint32_t white = PackColor(255, 255, 255);
        Surface& screen = Display::backBuffer;
        screen.DrawText(MusicSystem::IsPlaying(tune) ? "music: theme.mid, looping"
                                                     : "music: not playing",
                        20, 20, white);
        char line[64];
        std::snprintf(line, sizeof line, "effect: blip.wav %s, pan %d",
                      (effect.flags & SOUND_LOADED) ? "loaded" : "missing", int(pan));
        screen.DrawText(line, 20, 44, white);
        // A bar that shows where the effect comes from.
        const int32_t centre = 400 + pan / 10;
        screen.FillRect(centre - 40, 280, centre + 40, 320, PackColor(255, 200, 40));
        ++frame;
    }
};

int main(int argc, char** argv) {
    SoundScene scene;
    return RunExample(scene, argc, argv);
}
