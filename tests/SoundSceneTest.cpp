/*
 * Runs SoundScene from the assets folder against offline audio: SetUp starts the music system and
 * the scene, each Frame call holds at most one key, runs the scene's key handling once and mixes
 * 441 samples, and the tests check the tune, the effect's playback and pan, and that a held key
 * acts only on its press.
 */
#include "scenes/SoundScene.h"

#include "AudioTestSupport.h"
#include "app/App.h"
#include "input/Keyboard.h"
#include "platform/ScanCodes.h"
#include "platform/SoundBuffer.h"

#include <cstring>

namespace {

// The demo as it runs from the assets folder, with keys set by hand and
// the sound mixed offline.
class SoundSceneTest : public audiotest::OfflineAudio {
  protected:
    void SetUp() override {
        OfflineAudio::SetUp();
        // The folder member is declared before the scene, so it is entered before anything is
        // loaded; this stops the test if entering it failed.
        ASSERT_TRUE(inAssets.entered);
        ASSERT_TRUE(MusicSystem::Init());
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        scene.SetUp(app);
    }
    void TearDown() override {
        // The effect is released before the offline audio it plays on is torn down.
        scene.effect.Release();
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        OfflineAudio::TearDown();
    }

    void Frame(uint8_t heldKey = 0) {
        // Every key not passed is up this frame, so a key passed on two frames in a row counts as
        // held, not pressed twice.
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        if (heldKey)
            Keyboard::keys[heldKey] = 0x80;
        scene.Toggles(app);
        Mix(441);
    }

    audiotest::WorkingDirectory inAssets{TARNWICK_SOURCE_DIR "/assets"};
    App app;
    SoundScene scene;
};

TEST_F(SoundSceneTest, StartsTheTuneAndLoadsTheEffect) {
    ASSERT_GE(scene.musicSlot, 0);
    EXPECT_TRUE(MusicSystem::IsPlaying(scene.musicSlot));
    EXPECT_EQ(scene.effect.flags, SOUND_LOADED);
    std::vector<int16_t> mix = Mix(22050);
    EXPECT_TRUE(std::any_of(mix.begin(), mix.end(), [](int16_t s) { return s != 0; }));
}

TEST_F(SoundSceneTest, KeysPlayTheEffectOncePerPressAndToggleTheTune) {
    Frame(platform::DIK_SPACE);
    ASSERT_TRUE(scene.effect.dsBuffer->IsPlaying());
    EXPECT_EQ(scene.effect.dsBuffer->GetPan(), 0);
    uint32_t position = scene.effect.dsBuffer->GetCurrentPosition();
    Frame(platform::DIK_SPACE);
    // A restart would set the play position back, so a larger position shows the first play going
    // on.
    EXPECT_GT(scene.effect.dsBuffer->GetCurrentPosition(), position)
        << "holding the key does not restart the effect";

    // A frame with no key between two presses makes the next one a new press.
    Frame();
    Frame(platform::DIK_LEFT);
    EXPECT_LT(scene.effect.dsBuffer->GetPan(), 0);
    Frame(platform::DIK_RIGHT);
    EXPECT_GT(scene.effect.dsBuffer->GetPan(), 0);

    Frame(platform::DIK_M);
    EXPECT_FALSE(MusicSystem::IsPlaying(scene.musicSlot));
    // Releases M so the next M frame is a second press that starts the tune again.
    Frame();
    Frame(platform::DIK_M);
    EXPECT_TRUE(MusicSystem::IsPlaying(scene.musicSlot));
}

} // namespace
