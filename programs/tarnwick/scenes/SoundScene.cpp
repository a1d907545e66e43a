/*
 * Plays looping background music and a sound effect panned by key, reacting only in the frame a
 * key goes down. SetUp clears the key history, loads both sounds and starts the tune looping;
 * Toggles turns fresh presses into effect plays or music stops and restarts; Draw prints the
 * controls and the load and play state. Pressed keeps the last state of each key in wasDown, so
 * each code should be tested once per frame.
 */
#include "scenes/SoundScene.h"

#include "audio/MusicSystem.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "input/Keyboard.h"
#include "platform/ScanCodes.h"

#include <cstring>

namespace {

// How far to the side an arrow key places the effect, in hundredths of a decibel.
constexpr int32_t kSidePan = 2000;

// A key that plays the effect and the pan it sets first.
struct EffectKey {
    uint8_t code;
    int32_t pan;
};
// Space plays the effect centred; the arrows use equal and opposite pans.
constexpr EffectKey kEffectKeys[] = {
    {platform::DIK_SPACE, 0},
    {platform::DIK_LEFT, -kSidePan},
    {platform::DIK_RIGHT, kSidePan},
};

} // namespace

bool SoundScene::Pressed(uint8_t code) {
    bool down = Keyboard::IsDown(code);
    // True only when the key is down now and was up at the previous test of that code.
    bool pressed = down && !wasDown[code];
    wasDown[code] = down;
    return pressed;
}

void SoundScene::SetUp(App&) {
    // With the history cleared, a key already held when the scene starts counts as pressed on the
    // first frame.
    std::memset(wasDown, 0, sizeof wasDown);
    effect.Load(EFFECT_FILE);
    musicSlot = MusicSystem::Load(MUSIC_FILE);
    MusicSystem::Play(musicSlot, true);
}

void SoundScene::Toggles(App&) {
    for (const EffectKey& key : kEffectKeys)
        if (Pressed(key.code)) {
            // The pan is set before each play, so every press uses its own key's side.
            effect.SetPan(key.pan);
            effect.Play(false);
        }
    if (Pressed(platform::DIK_M)) {
        if (MusicSystem::IsPlaying(musicSlot))
            MusicSystem::Stop(musicSlot);
        else
            MusicSystem::Play(musicSlot, true);
    }
}

void SoundScene::Draw(App&) {
    const uint32_t white = PackColor(255, 255, 255);
    Surface& screen = Display::backBuffer;
    screen.DrawText("Space: sound effect   Left/Right: from that side   M: music", 8, 8, white);
    // A negative slot is tested first, so IsPlaying is never asked about a tune that failed to
    // load.
    const char* music = musicSlot < 0                       ? "music: could not load theme.mid"
                        : MusicSystem::IsPlaying(musicSlot) ? "music: playing"
                                                            : "music: stopped";
    screen.DrawText(music, 8, 28, white);
    if (!(effect.flags & SOUND_LOADED))
        screen.DrawText("effect: could not load blip.wav", 8, 48, white);
}
