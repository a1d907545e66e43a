#pragma once

#include <cstdint>

namespace platform {

// The mixer's view of one playing buffer. Samples are floats at 16-bit scale
// (decoded once when the buffer is written), interleaved by channel.
// Positions are in frames as 32.32 fixed point so that resampling steps keep
// their fraction across calls.
struct Voice {
    const float* samples = nullptr;
    uint32_t frames = 0;
    uint16_t channels = 1;
    uint32_t frequency = 0;
    uint64_t position = 0;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    bool playing = false;
    bool looping = false;
};

// Adds `frames` stereo frames of the voice, resampled to `outputRate` by
// linear interpolation, to the interleaved accumulator. A voice that is not
// looping stops at its end and rewinds; a looping one wraps to its first frame.
void MixVoice(Voice& voice, float* accumulator, uint32_t frames, uint32_t outputRate);

// Converts accumulated samples to 16-bit PCM, clipping rather than wrapping.
void ClipToPcm16(const float* accumulator, int16_t* out, uint32_t samples);

// Linear gain for an attenuation in hundredths of a decibel (0 = full,
// -10000 or below = silent).
float GainFromCentibels(int32_t hundredthsOfDb);

// Decodes 8-bit unsigned or 16-bit signed little-endian PCM samples to the
// mixer's floats at 16-bit scale.
void DecodePcm(const uint8_t* bytes, uint32_t samples, uint16_t bitsPerSample, float* out);

} // namespace platform
