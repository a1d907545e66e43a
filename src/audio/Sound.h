#pragma once

#include "core/String.h"
#include "platform/SoundBufferDesc.h"
#include "platform/WaveFormat.h"

#include <cstdint>

namespace platform {
class SoundBuffer;
}

constexpr uint32_t SOUND_PLAYING = 0x01;
constexpr uint32_t SOUND_LOOPING = 0x02;
constexpr uint32_t SOUND_LOADED = 0x80;

// One sound effect: a buffer holding a whole PCM WAV sample, or a duplicate
// sharing another Sound's sample. Sounds belong to the application, which
// releases them before the sound system ends.
class Sound {
  public:
    uint32_t flags;
    uint32_t rate;
    uint32_t size;
    platform::WaveFormat waveFormat;
    platform::SoundBuffer* dsBuffer;
    platform::SoundBufferDesc bufferDesc;

    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool Load(const String& fileName);
    bool Duplicate(const Sound& source);
    bool Play(bool loop);
    bool Stop();
    // 0..100, mapped to 30 dB of range; values outside are passed on unclamped.
    bool SetVolume(int32_t volume);
    // Hundredths of a decibel, -10000 (left only) .. 10000 (right only).
    bool SetPan(int32_t pan);
    // Samples per second; 0 returns to the file's own rate.
    bool SetFrequency(uint32_t hz);
    bool Release();

  private:
    void ReleaseBuffer();
};
