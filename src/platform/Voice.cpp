/*
 * Mixes voices into a float stereo accumulator, then turns that sum into 16-bit PCM; also converts
 * attenuations to gains and decodes PCM bytes. MixVoice picks the channel count, and MixFormat
 * cuts the output into runs. A run inside the data blends each frame with the next one, using the
 * vector path for stereo. A run on the last frame blends towards frame lastNext, so no read ever
 * goes past the data.
 */
#include "platform/Voice.h"

#include "platform/VoiceRun.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

template <int Channels> void MixFormat(Voice& v, float* acc, uint32_t frames, uint64_t step) {
    const uint64_t end = uint64_t(v.frames) << 32;
    const uint64_t lastFrameStart = uint64_t(v.frames - 1) << 32;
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
            // The modulo wraps correctly even when one step overshoots the end by more than a
            // whole sound.
            v.position %= end;
        }
        const bool atLastFrame = v.position >= lastFrameStart;
        const uint64_t runEnd = atLastFrame ? end : lastFrameStart;
        // This is the ceiling of the distance over step, capped by the output frames left: 1.25
        // frames left at a step of 0.5 gives 3 outputs, at offsets 0, 0.5 and 1.0, all before
        // runEnd.
        const uint32_t count =
            uint32_t(std::min<uint64_t>((runEnd - v.position + step - 1) / step, frames - done));
        float* out = acc + 2 * size_t(done);
        if (atLastFrame)
            MixRun<Channels, true>(v.samples, v.gainLeft, v.gainRight, v.position, step, out, count,
                                   lastNext);
        else if constexpr (Channels == 2)
            MixStereoRunVector(v.samples, v.gainLeft, v.gainRight, v.position, step, out, count);
        else
            MixRun<Channels, false>(v.samples, v.gainLeft, v.gainRight, v.position, step, out,
                                    count, lastNext);
        done += count;
    }
}

} // namespace

void MixVoice(Voice& voice, float* accumulator, uint32_t frames, uint32_t outputRate) {
    if (!voice.playing || voice.frames == 0 || outputRate == 0 || voice.frequency == 0)
        return;
    // Source frames per output frame in 32.32: a 22050 Hz voice played at 44100 gives 2^31, half a
    // frame.
    const uint64_t step = (uint64_t(voice.frequency) << 32) / outputRate;
    if (voice.channels == 2)
        MixFormat<2>(voice, accumulator, frames, step);
    else
        MixFormat<1>(voice, accumulator, frames, step);
}

void ClipToPcm16(const float* accumulator, int16_t* out, uint32_t samples) {
    uint32_t i = 0;
#if defined(__SSE2__)
    // Eight at a time: the clamp as max then min (the same for every number
    // a sum of finite samples can be), then the conversion that rounds as
    // lrint does, in the current rounding mode.
    const __m128 low = _mm_set1_ps(-32768.0f), high = _mm_set1_ps(32767.0f);
    auto four = [&](uint32_t at) {
        return _mm_cvtps_epi32(_mm_min_ps(high, _mm_max_ps(low, _mm_loadu_ps(accumulator + at))));
    };
    for (; i + 8 <= samples; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packs_epi32(four(i), four(i + 4)));
#endif
    for (; i < samples; ++i)
        out[i] = int16_t(std::lrint(std::clamp(accumulator[i], -32768.0f, 32767.0f)));
}

float GainFromCentibels(int32_t hundredthsOfDb) {
    // The gain is 10^(cB/2000), so -600 gives about 0.501; positive values are treated as 0, full
    // gain.
    if (hundredthsOfDb <= -10000)
        return 0.0f;
    return float(std::pow(10.0, std::min(hundredthsOfDb, 0) / 2000.0));
}

void DecodePcm(const uint8_t* bytes, uint32_t samples, uint16_t bitsPerSample, float* out) {
    // For 16-bit data the two bytes form a little-endian signed value. For 8-bit data, 0 maps to
    // -32768, 128 to 0 and 255 to 32512.
    if (bitsPerSample == 16) {
        for (uint32_t i = 0; i < samples; ++i)
            out[i] = float(int16_t(uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8)));
    } else {
        for (uint32_t i = 0; i < samples; ++i)
            out[i] = float((int32_t(bytes[i]) - 128) * 256);
    }
}

} // namespace platform
