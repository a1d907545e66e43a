#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The fraction of a 32.32 position as a float in [0, 1): its top 24
// fraction bits, exact in single precision.
inline float FractionOf(uint64_t position) {
    return float(uint32_t(position) >> 8) * (1.0f / 16777216.0f);
}

// Mixes `count` output frames of one voice, one frame at a time: the linear
// blend at `position` (frames in 32.32 fixed point) times the two gains,
// added to the interleaved stereo accumulator; `position` advances by `step`
// per frame. Inside the data each frame blends towards the next one; on the
// last frame (AtLastFrame) it blends towards frame `lastNext`, which keeps
// the common loop free of end tests.
template <int Channels, bool AtLastFrame>
void MixRun(const float* samples, float gainLeft, float gainRight, uint64_t& position,
            uint64_t step, float* acc, uint32_t count, uint32_t lastNext) {
    uint64_t p = position;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t index = uint32_t(p >> 32);
        const float* a = samples + size_t(index) * Channels;
        const float* b = AtLastFrame ? samples + size_t(lastNext) * Channels : a + Channels;
        const float fraction = FractionOf(p);
        const float left = a[0] + (b[0] - a[0]) * fraction;
        const float right = Channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
        acc[2 * i] += left * gainLeft;
        acc[2 * i + 1] += right * gainRight;
        p += step;
    }
    position = p;
}

// The stereo run inside the data two output frames at a time, with the very
// same single-precision operations in the same order as MixRun<2, false>, so
// both leave bit-identical sums.
void MixStereoRunVector(const float* samples, float gainLeft, float gainRight, uint64_t& position,
                        uint64_t step, float* acc, uint32_t count);

} // namespace platform
