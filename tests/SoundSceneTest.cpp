#include "app/SoundScene.h"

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
        ASSERT_TRUE(inAssets.entered);
        ASSERT_TRUE(MusicSystem::Init());
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        SoundScene::SetUp(app);
    }
    void TearDown() override {
        SoundScene::effect.Release();
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        OfflineAudio::TearDown();
    }

    void Frame(uint8_t heldKey = 0) {
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        if (heldKey)
            Keyboard::keys[heldKey] = 0x80;
        SoundScene::Toggles(app);
        Mix(441);
    }

    audiotest::WorkingDirectory inAssets{TARNWICK_SOURCE_DIR "/assets"};
    App app;
};

TEST_F(SoundSceneTest, StartsTheTuneAndLoadsTheEffect) {
    ASSERT_GE(SoundScene::musicSlot, 0);
    EXPECT_TRUE(MusicSystem::IsPlaying(SoundScene::musicSlot));
    EXPECT_EQ(SoundScene::effect.flags, SOUND_LOADED);
    std::vector<int16_t> mix = Mix(22050);
    EXPECT_TRUE(std::any_of(mix.begin(), mix.end(), [](int16_t s) { return s != 0; }));
}

TEST_F(SoundSceneTest, KeysPlayTheEffectOncePerPressAndToggleTheTune) {
    Frame(platform::DIK_SPACE);
    ASSERT_TRUE(SoundScene::effect.dsBuffer->IsPlaying());
    EXPECT_EQ(SoundScene::effect.dsBuffer->GetPan(), 0);
    uint32_t position = SoundScene::effect.dsBuffer->GetCurrentPosition();
    Frame(platform::DIK_SPACE);
    EXPECT_GT(SoundScene::effect.dsBuffer->GetCurrentPosition(), position)
        << "holding the key does not restart the effect";

    Frame();
    Frame(platform::DIK_LEFT);
    EXPECT_LT(SoundScene::effect.dsBuffer->GetPan(), 0);
    Frame(platform::DIK_RIGHT);
    EXPECT_GT(SoundScene::effect.dsBuffer->GetPan(), 0);

    Frame(platform::DIK_M);
    EXPECT_FALSE(MusicSystem::IsPlaying(SoundScene::musicSlot));
    Frame();
    Frame(platform::DIK_M);
    EXPECT_TRUE(MusicSystem::IsPlaying(SoundScene::musicSlot));
}

} // namespace
