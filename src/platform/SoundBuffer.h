#pragma once

#include "platform/Voice.h"
#include "platform/WaveFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class AudioDevice;

// A block of sample data in one format with its own play position, volume,
// pan and frequency. Duplicates share the sample data; everything else is
// their own. Created by an AudioDevice, which mixes it while it plays.
class SoundBuffer {
  public:
    // The bytes as written, and the same samples decoded for the mixer.
    struct Samples {
        std::vector<uint8_t> bytes;
        std::vector<float> decoded;
    };

    // Attenuations are in hundredths of a decibel; pan attenuates one side.
    static constexpr int32_t VOLUME_MIN = -10000;
    static constexpr int32_t VOLUME_MAX = 0;
    static constexpr int32_t PAN_LEFT = -10000;
    static constexpr int32_t PAN_RIGHT = 10000;
    // 0 asks for the rate the data was recorded at.
    static constexpr uint32_t FREQUENCY_ORIGINAL = 0;
    static constexpr uint32_t FREQUENCY_MIN = 100;
    static constexpr uint32_t FREQUENCY_MAX = 200000;

    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // The whole sample block for writing; there is never a wrapped second part.
    bool Lock(uint8_t*& data, uint32_t& bytes);
    // Hands what was written to the mixer, for this buffer and its duplicates.
    bool Unlock();

    bool SetCurrentPosition(uint32_t byteOffset);
    uint32_t GetCurrentPosition() const;
    // False once the device that made the buffer is gone.
    bool Play(bool loop);
    bool Stop();
    bool IsPlaying() const;

    // Setters refuse values outside their range and then change nothing.
    bool SetVolume(int32_t hundredthsOfDb);
    bool SetPan(int32_t hundredthsOfDb);
    bool SetFrequency(uint32_t hz);
    int32_t GetVolume() const { return volume; }
    int32_t GetPan() const { return pan; }
    uint32_t GetFrequency() const { return voice.frequency; }

    const WaveFormat& Format() const { return format; }
    uint32_t Bytes() const { return uint32_t(samples->bytes.size()); }

  private:
    friend class AudioDevice;
    SoundBuffer() = default;
    bool SetAttenuation(int32_t& field, int32_t value, int32_t lowest, int32_t highest);
    void UpdateGains();
    uint32_t FrameBytes() const { return uint32_t(format.channels) * format.bitsPerSample / 8; }

    AudioDevice* device = nullptr;
    std::shared_ptr<Samples> samples;
    WaveFormat format{};
    int32_t volume = 0;
    int32_t pan = 0;
    Voice voice;
};

} // namespace platform
