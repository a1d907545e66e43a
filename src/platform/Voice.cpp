#include "platform/Voice.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kFractionBits = 15;

// 8-bit WAV samples are unsigned around 128; 16-bit ones are signed little-endian.
template <int Bits> inline int32_t SampleAt(const uint8_t* data, uint32_t index) {
    if constexpr (Bits == 16) {
        const uint8_t* p = data + size_t(index) * 2;
        return int16_t(uint16_t(p[0] | (p[1] << 8)));
    } else {
        return (int32_t(data[index]) - 128) * 256;
    }
}

// Linear interpolation with a 15-bit fraction keeps the product inside 32 bits.
inline int32_t Lerp(int32_t a, int32_t b, int32_t fraction) {
    return a + (((b - a) * fraction) >> kFractionBits);
}

inline int32_t FractionOf(uint64_t position) {
    return int32_t((position >> (32 - kFractionBits)) & ((1 << kFractionBits) - 1));
}

// Mixes `count` frames, all of which start inside the data.
template <int Channels, int Bits>
void MixRun(Voice& v, int32_t* acc, uint32_t count, uint64_t step, uint32_t lastNext) {
    const uint8_t* data = v.data;
    const uint32_t last = v.frames - 1;
    const int32_t gainLeft = v.gainLeft;
    const int32_t gainRight = v.gainRight;
    uint64_t position = v.position;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = uint32_t(position >> 32);
        uint32_t next = index < last ? index + 1 : lastNext;
        int32_t fraction = FractionOf(position);
        int32_t left = Lerp(SampleAt<Bits>(data, index * Channels),
                            SampleAt<Bits>(data, next * Channels), fraction);
        int32_t right = left;
        if constexpr (Channels == 2)
            right = Lerp(SampleAt<Bits>(data, index * 2 + 1), SampleAt<Bits>(data, next * 2 + 1),
                         fraction);
        acc[2 * i] += (left * gainLeft + 0x8000) >> 16;
        acc[2 * i + 1] += (right * gainRight + 0x8000) >> 16;
        position += step;
    }
    v.position = position;
}

template <int Channels, int Bits>
void MixFormat(Voice& v, int32_t* acc, uint32_t frames, uint64_t step) {
    const uint64_t end = uint64_t(v.frames) << 32;
    // The last frame of a looping sound blends into the first; a one-shot
    // sound holds its last value rather than blending into silence.
    const uint32_t lastNext = v.looping ? 0 : v.frames - 1;
    uint32_t done = 0;
    while (done < frames) {
        if (v.position >= end) {
            if (!v.looping) {
                v.playing = false;
                v.position = 0;
                return;
            }
            v.position %= end;
        }
        uint64_t count = std::min<uint64_t>((end - v.position + step - 1) / step, frames - done);
        MixRun<Channels, Bits>(v, acc + 2 * size_t(done), uint32_t(count), step, lastNext);
        done += uint32_t(count);
    }
}

} // namespace

void MixVoice(Voice& voice, int32_t* accumulator, uint32_t frames, uint32_t outputRate) {
    if (!voice.playing || voice.frames == 0 || outputRate == 0 || voice.frequency == 0)
        return;
    const uint64_t step = (uint64_t(voice.frequency) << 32) / outputRate;
    const bool stereo = voice.channels == 2;
    if (voice.bitsPerSample == 16)
        stereo ? MixFormat<2, 16>(voice, accumulator, frames, step)
               : MixFormat<1, 16>(voice, accumulator, frames, step);
    else
        stereo ? MixFormat<2, 8>(voice, accumulator, frames, step)
               : MixFormat<1, 8>(voice, accumulator, frames, step);
}

void ClipToPcm16(const int32_t* accumulator, int16_t* out, uint32_t samples) {
    for (uint32_t i = 0; i < samples; ++i)
        out[i] = int16_t(std::clamp(accumulator[i], -32768, 32767));
}

int32_t GainFromCentibels(int32_t hundredthsOfDb) {
    if (hundredthsOfDb <= -10000)
        return 0;
    double linear = std::pow(10.0, std::min(hundredthsOfDb, 0) / 2000.0);
    return int32_t(std::lround(linear * 65536.0));
}

} // namespace platform
