#pragma once

#include <cstdint>

namespace platform {

// The mixer's view of one playing buffer. Positions are in frames as 32.32
// fixed point so that resampling steps keep their fraction across calls.
struct Voice {
    const uint8_t* data = nullptr;
    uint32_t frames = 0;
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
    uint32_t frequency = 0;
    uint64_t position = 0;
    // Per-side gains in 16.16 fixed point; 65536 is full volume.
    int32_t gainLeft = 65536;
    int32_t gainRight = 65536;
    bool playing = false;
    bool looping = false;
};

// Adds `frames` stereo frames of the voice, resampled to `outputRate`, to the
// interleaved accumulator. A voice that is not looping stops at its end and
// rewinds; a looping one wraps to its first frame.
void MixVoice(Voice& voice, int32_t* accumulator, uint32_t frames, uint32_t outputRate);

// Converts accumulated samples to 16-bit PCM, clipping rather than wrapping.
void ClipToPcm16(const int32_t* accumulator, int16_t* out, uint32_t samples);

// Gain in 16.16 fixed point for an attenuation in hundredths of a decibel
// (0 = full, -10000 or below = silent).
int32_t GainFromCentibels(int32_t hundredthsOfDb);

} // namespace platform
