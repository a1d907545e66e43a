/*
 * Tests the audio device layer through SoundSystem and direct AudioDevice instances. Global
 * switches (backend choice, offline mixing, injected startup failures) are set per test, and
 * TearDown returns each to its default so tests stay independent. Covers the silent fallback sink,
 * startup failure, rejected formats and buffers that outlive their device.
 */
#include "platform/AudioDevice.h"

#include "AudioTestSupport.h"
#include "platform/Backend.h"
#include "platform/SoundBuffer.h"

#include <chrono>
#include <thread>

namespace {

using platform::AudioDevice;

class AudioDeviceTest : public ::testing::Test {
  protected:
    // Undoes every global a test may have changed: the running sound system, offline mode and
    // injected failures.
    void TearDown() override {
        SoundSystem::End();
        AudioDevice::offline = false;
        platform::ClearStartupFailures();
    }

    // One second of 16-bit mono silence at 22050 Hz.
    static platform::SoundBuffer* MakeBuffer(AudioDevice& device) {
        // Mono 16-bit PCM at 22050 Hz: 22050 × 2 = 44100 bytes per second, with a block align of
        // 2. The 44100-byte buffer below is therefore one second.
        platform::WaveFormat format{platform::WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
        platform::SoundBufferDesc desc{sizeof(desc), 0, 44100, 0, &format};
        return device.CreateBuffer(desc);
    }
};

TEST_F(AudioDeviceTest, WithoutASoundCardTheSilentSinkStillMovesPlaybackOn) {
    platform::Backend::Select(platform::BackendKind::Null);
    bool started = SoundSystem::Init();
    // The Sdl backend is restored right after Init so the choice doesn't leak into later tests.
    platform::Backend::Select(platform::BackendKind::Sdl);
    ASSERT_TRUE(started);
    EXPECT_EQ(SoundSystem::directSound->Kind(), AudioDevice::OUTPUT_SILENT);
    int16_t unused[2];
    // The silent sink advances on its own, so a request to mix offline is refused.
    EXPECT_FALSE(SoundSystem::directSound->RenderOffline(unused, 1)) << "the sink drives itself";

    std::unique_ptr<platform::SoundBuffer> buffer(MakeBuffer(*SoundSystem::directSound));
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->Play(true));
    // Polls for up to five seconds until the play position moves off zero.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (buffer->GetCurrentPosition() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(buffer->GetCurrentPosition(), 0u);
}

TEST_F(AudioDeviceTest, StartUpFailsOnlyWhenNoOutputAtAllCanStart) {
    // With sound creation forced to fail, Init reports failure and leaves no device. Once the
    // failure is cleared, it succeeds.
    platform::SetStartupFailure(platform::StartupStep::CreateSound, true);
    EXPECT_FALSE(SoundSystem::Init());
    EXPECT_EQ(SoundSystem::directSound, nullptr);
    platform::ClearStartupFailures();
    EXPECT_TRUE(SoundSystem::Init());
}

TEST_F(AudioDeviceTest, RefusesFormatsItCannotMix) {
    AudioDevice::offline = true;
    std::unique_ptr<AudioDevice> device(AudioDevice::Create());
    ASSERT_TRUE(device);
    struct Case {
        const char* name;
        platform::WaveFormat format;
        uint32_t bytes;
    } cases[] = {
        {"three channels", {1, 3, 22050, 0, 6, 16, 0}, 600},
        {"12-bit", {1, 1, 22050, 0, 2, 12, 0}, 600},
        {"rate below the minimum", {1, 1, 50, 0, 2, 16, 0}, 600},
        {"not PCM", {3, 1, 22050, 0, 4, 32, 0}, 600},
        {"less than one frame", {1, 2, 22050, 0, 4, 16, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SoundBufferDesc desc{sizeof(desc), 0, c.bytes, 0, &c.format};
        EXPECT_EQ(device->CreateBuffer(desc), nullptr);
    }
}

TEST_F(AudioDeviceTest, BuffersOutlivingTheirDeviceStopSafely) {
    AudioDevice::offline = true;
    std::unique_ptr<AudioDevice> device(AudioDevice::Create());
    std::unique_ptr<platform::SoundBuffer> buffer(MakeBuffer(*device));
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->Play(true));
    // Destroying the device first must leave the buffer stopped: Play fails but SetVolume still
    // succeeds.
    device.reset();
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_FALSE(buffer->Play(false));
    EXPECT_TRUE(buffer->SetVolume(-100));
}

} // namespace
