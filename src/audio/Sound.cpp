/*
 * Loads a PCM WAV file into a static platform sound buffer, or shares another Sound's buffer, and
 * then drives playback, volume, pan and frequency through that buffer. The flags field records
 * loaded, playing and looping state, and ReleaseBuffer clears it. Load and Duplicate each stop the
 * sound and drop any buffer it already had before building a new one. Both need
 * SoundSystem::directSound to exist, or they fail without a buffer.
 */
#include "audio/Sound.h"

#include "audio/SoundSystem.h"
#include "audio/WaveFile.h"
#include "platform/AudioDevice.h"
#include "platform/FileBytes.h"
#include "platform/SoundBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

Sound::Sound() : flags(0), rate(0), size(0), waveFormat{}, dsBuffer(nullptr), bufferDesc{} {}

Sound::~Sound() {
    // Stop runs before the delete so a playing buffer is halted first; Stop only acts when
    // SOUND_PLAYING is set.
    Stop();
    delete dsBuffer;
}

void Sound::ReleaseBuffer() {
    delete dsBuffer;
    dsBuffer = nullptr;
    // Clearing flags as well as the buffer means a released sound reports neither loaded nor
    // playing.
    flags = 0;
    rate = 0;
    size = 0;
}

bool Sound::Load(const String& fileName) {
    String name = fileName;
    Stop();
    if (dsBuffer)
        ReleaseBuffer();

    std::vector<uint8_t> file;
    WaveFile wave;
    // RIFF sizes are 32-bit: no wave file can usefully be larger.
    if (platform::ReadFileBytes(name.CStr(), UINT32_MAX, file) != platform::FileReadResult::OK ||
        !wave.Parse(file.data(), file.size()))
        return false;

    rate = wave.format.samplesPerSec;
    // WaveFile has already limited this to the sample bytes actually present in the file.
    size = wave.sampleBytes;
    flags = SOUND_LOADED;
    waveFormat = wave.format;

    // Reset so that no field from an earlier load survives; format points at this object's own
    // waveFormat.
    bufferDesc = platform::SoundBufferDesc{};
    bufferDesc.size = sizeof(bufferDesc);
    bufferDesc.flags = platform::SOUND_BUFFER_STATIC | platform::SOUND_BUFFER_SOFTWARE;
    bufferDesc.bufferBytes = size;
    bufferDesc.format = &waveFormat;
    // A failure from here on leaves the sound marked loaded without a buffer;
    // Play then refuses it.
    if (!SoundSystem::directSound)
        return false;
    dsBuffer = SoundSystem::directSound->CreateBuffer(bufferDesc);
    if (!dsBuffer)
        return false;

    uint8_t* data = nullptr;
    uint32_t bytes = 0;
    if (!dsBuffer->Lock(data, bytes))
        return false;
    // The smaller of the two sizes is copied so neither the locked area nor the samples are
    // overrun: with 4096 locked bytes and a size of 5000, 4096 bytes are copied.
    std::memcpy(data, wave.samples, std::min(bytes, size));
    return dsBuffer->Unlock();
}

bool Sound::Duplicate(const Sound& source) {
    Stop();
    if (dsBuffer)
        ReleaseBuffer();
    // On failure flags is cleared, so a failed duplicate does not report itself loaded.
    if (!SoundSystem::directSound || !source.dsBuffer) {
        flags = 0;
        return false;
    }
    rate = source.rate;
    size = source.size;
    waveFormat = source.waveFormat;
    flags = SOUND_LOADED;
    dsBuffer = SoundSystem::directSound->DuplicateBuffer(*source.dsBuffer);
    if (!dsBuffer) {
        flags = 0;
        return false;
    }
    return true;
}

bool Sound::Play(bool loop) {
    if (!dsBuffer)
        return false;
    // A one-shot play after a looping one must not keep reporting a loop.
    flags = (flags & ~SOUND_LOOPING) | SOUND_PLAYING | (loop ? SOUND_LOOPING : 0);
    // Rewinding first makes every Play start from the beginning of the sample.
    if (!dsBuffer->SetCurrentPosition(0))
        return false;
    return dsBuffer->Play(loop);
}

bool Sound::Stop() {
    // A sound that is not playing is left alone and still reports success.
    if (!(flags & SOUND_PLAYING))
        return true;
    flags &= ~(SOUND_PLAYING | SOUND_LOOPING);
    if (dsBuffer) {
        dsBuffer->Stop();
        dsBuffer->SetCurrentPosition(0);
    }
    return true;
}

bool Sound::SetVolume(int32_t volume) {
    // Widened so that absurd volumes are refused instead of overflowing.
    int64_t attenuation = 30 * int64_t(volume) - 3000;
    if (!dsBuffer || attenuation < std::numeric_limits<int32_t>::min() ||
        attenuation > std::numeric_limits<int32_t>::max())
        return false;
    return dsBuffer->SetVolume(int32_t(attenuation));
}

bool Sound::SetPan(int32_t pan) {
    return dsBuffer && dsBuffer->SetPan(pan);
}

bool Sound::SetFrequency(uint32_t hz) {
    return dsBuffer && dsBuffer->SetFrequency(hz);
}

bool Sound::Release() {
    Stop();
    // Stop still runs first; only the missing buffer makes the result false.
    if (!dsBuffer)
        return false;
    ReleaseBuffer();
    return true;
}
