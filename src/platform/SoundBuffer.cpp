/*
 * A sound buffer holds raw sample bytes, a decoded copy and a voice that the device mixes. Every
 * change to the voice takes the device's mixer lock so it cannot interleave with mixing. Lock
 * hands out the raw bytes without taking the lock, and Unlock decodes them again so that edits
 * take effect. The play position is fixed point, with the frame index in the high 32 bits.
 */
#include "platform/SoundBuffer.h"

#include "platform/AudioDevice.h"

namespace platform {

// Removes itself from the device so the mixer no longer refers to it.
SoundBuffer::~SoundBuffer() {
    if (device)
        device->Forget(this);
}

bool SoundBuffer::Lock(uint8_t*& data, uint32_t& bytes) {
    data = samples->bytes.data();
    bytes = Bytes();
    return true;
}

bool SoundBuffer::Unlock() {
    auto guard = AudioDevice::LockMixer(device);
    // Decodes the whole buffer every time, as many samples as decoded holds, at the format's bit
    // depth.
    DecodePcm(samples->bytes.data(), uint32_t(samples->decoded.size()), format.bitsPerSample,
              samples->decoded.data());
    return true;
}

bool SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    // The offset must lie inside the buffer and is rounded down to a frame start: with 4-byte
    // frames, offset 10 becomes frame 2 and reads back as 8.
    if (byteOffset >= Bytes())
        return false;
    auto guard = AudioDevice::LockMixer(device);
    // The low 32 bits are the fraction of a frame, cleared here.
    voice.position = uint64_t(byteOffset / FrameBytes()) << 32;
    return true;
}

uint32_t SoundBuffer::GetCurrentPosition() const {
    auto guard = AudioDevice::LockMixer(device);
    // The fractional part of the position is dropped.
    return uint32_t(voice.position >> 32) * FrameBytes();
}

bool SoundBuffer::Play(bool loop) {
    if (!device)
        return false;
    auto guard = AudioDevice::LockMixer(device);
    voice.looping = loop;
    voice.playing = true;
    return true;
}

bool SoundBuffer::Stop() {
    auto guard = AudioDevice::LockMixer(device);
    voice.playing = false;
    return true;
}

bool SoundBuffer::IsPlaying() const {
    auto guard = AudioDevice::LockMixer(device);
    return voice.playing;
}

// The range is checked before the lock is taken; a value out of range leaves the field and the
// gains unchanged.
bool SoundBuffer::SetAttenuation(int32_t& field, int32_t value, int32_t lowest, int32_t highest) {
    if (value < lowest || value > highest)
        return false;
    auto guard = AudioDevice::LockMixer(device);
    field = value;
    UpdateGains();
    return true;
}

bool SoundBuffer::SetVolume(int32_t hundredthsOfDb) {
    return SetAttenuation(volume, hundredthsOfDb, VOLUME_MIN, VOLUME_MAX);
}

bool SoundBuffer::SetPan(int32_t hundredthsOfDb) {
    return SetAttenuation(pan, hundredthsOfDb, PAN_LEFT, PAN_RIGHT);
}

bool SoundBuffer::SetFrequency(uint32_t hz) {
    // FREQUENCY_ORIGINAL is replaced by the format's rate before the range check.
    if (hz == FREQUENCY_ORIGINAL)
        hz = format.samplesPerSec;
    if (hz < FREQUENCY_MIN || hz > FREQUENCY_MAX)
        return false;
    auto guard = AudioDevice::LockMixer(device);
    voice.frequency = hz;
    return true;
}

// Panning right attenuates the left side by the pan amount, and the other way
// round; the volume attenuates both.
void SoundBuffer::UpdateGains() {
    // For example, volume -500 with pan 300 gives the left side -800 and the right side -500.
    voice.gainLeft = GainFromCentibels(pan > 0 ? volume - pan : volume);
    voice.gainRight = GainFromCentibels(pan < 0 ? volume + pan : volume);
}

} // namespace platform
