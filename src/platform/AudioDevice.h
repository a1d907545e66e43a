#pragma once

#include "platform/SoundBuffer.h"
#include "platform/SoundBufferDesc.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class MusicPerformance;

// The one audio output: mixes every playing SoundBuffer and the music into a
// 16-bit stereo stream. It plays through the backend's sound card when one opens; otherwise it
// becomes a silent sink whose thread still moves play positions on with time,
// so programs run unchanged on machines without a sound card.
class AudioDevice {
  public:
    enum Output {
        OUTPUT_DEVICE,  // a sound card through the backend
        OUTPUT_SILENT,  // no sound card (or the null backend): time still passes
        OUTPUT_OFFLINE, // nothing advances by itself; RenderOffline drives the mix
    };
    static constexpr uint32_t PREFERRED_RATE = 44100;

    // Test seam: Create makes offline outputs while this is set.
    static bool offline;

    // Null only when no output at all can be started (StartupStep::CreateSound
    // injects that).
    static AudioDevice* Create();
    // Stops the output. Buffers and music still alive are detached, not freed.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Null when the description is not 8/16-bit mono/stereo PCM of at least one frame.
    SoundBuffer* CreateBuffer(const SoundBufferDesc& desc);
    // Shares the source's samples and starts at the source's volume, pan and
    // frequency, at rest at the first frame; from then on its settings are its own.
    SoundBuffer* DuplicateBuffer(const SoundBuffer& source);

    // Mixes the next `frames` stereo frames into `out`, advancing playback.
    // Only an offline device may be driven this way; others return false.
    bool RenderOffline(int16_t* out, uint32_t frames);

    uint32_t Rate() const { return rate; }
    Output Kind() const { return kind; }

    // Music is mixed after the sound buffers; null detaches it.
    void AttachMusic(MusicPerformance* performance);

    // Holds the mixer lock of `device`, or nothing when there is no device.
    static std::unique_lock<std::mutex> LockMixer(AudioDevice* device);

  private:
    friend class SoundBuffer;
    AudioDevice() = default;
    bool OpenOutput();
    void StartSilentSink();
    void RunSilentSink();
    void Mix(int16_t* out, uint32_t frames);
    // Registers a new buffer over the samples, at rest at the first frame: at
    // full volume, centred, at the samples' own rate, or with the volume, pan
    // and frequency of `settingsFrom` when one is given.
    SoundBuffer* Adopt(std::shared_ptr<SoundBuffer::Samples> samples, const WaveFormat& format,
                       const SoundBuffer* settingsFrom = nullptr);
    void Forget(SoundBuffer* buffer);
    static void MixInto(void* self, int16_t* out, uint32_t frames);

    // Guards the buffer list, every buffer's voice and the music against the
    // output thread.
    std::mutex mutex;
    std::vector<SoundBuffer*> buffers;
    std::vector<float> accumulator;
    MusicPerformance* music = nullptr;
    Output kind = OUTPUT_SILENT;
    uint32_t rate = PREFERRED_RATE;
    uint32_t outputDevice = 0;
    std::thread sinkThread;
    std::atomic<bool> sinkRunning{false};
};

} // namespace platform
