#include "platform/VoiceRun.h"
#include "platform/Voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The vector kernel against the one-frame-at-a-time definition on random
// stereo voices: resampling steps from far below to far above the output
// rate, odd and even counts, positions anywhere in the data, gains from
// silent to full and accumulators already holding other voices. Every sum
// must be the same float, bit for bit, and the positions must agree.
TEST(VoiceRun, VectorStereoKernelMatchesTheScalarRunBitForBit) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int32_t> sample(-32768, 32767);
    std::uniform_real_distribution<float> gain(0.0f, 1.0f);
    constexpr uint32_t kFrames = 4096;
    std::vector<float> samples(2 * kFrames);
    for (float& s : samples)
        s = float(sample(rng));

    for (int32_t trial = 0; trial < 2000; ++trial) {
        const uint32_t count = 1 + rng() % 700;
        // 100 Hz ... 200 kHz played at 44.1 kHz, in 32.32 frames per output frame.
        const uint64_t step = (uint64_t(100 + rng() % 199901) << 32) / 44100;
        const uint64_t span = step * count;
        if (span >= (uint64_t(kFrames - 2) << 32))
            continue;
        const uint64_t room = (uint64_t(kFrames - 2) << 32) - span;
        const uint64_t start = (uint64_t(rng()) << 32 | rng()) % room;
        const float left = trial % 10 == 0 ? 0.0f : gain(rng);
        const float right = trial % 7 == 0 ? 1.0f : gain(rng);

        std::vector<float> scalar(2 * size_t(count));
        for (float& a : scalar)
            a = float(sample(rng)) * 0.37f;
        std::vector<float> vector = scalar;
        uint64_t scalarPosition = start, vectorPosition = start;
        platform::MixRun<2, false>(samples.data(), left, right, scalarPosition, step, scalar.data(),
                                   count, 0);
        platform::MixStereoRunVector(samples.data(), left, right, vectorPosition, step,
                                     vector.data(), count);
        ASSERT_EQ(vectorPosition, scalarPosition) << "trial " << trial;
        ASSERT_EQ(std::memcmp(vector.data(), scalar.data(), scalar.size() * sizeof(float)), 0)
            << "trial " << trial << ": " << count << " frames, step " << step;
    }
}

// The mix to 16-bit output, eight samples at a time, against its definition:
// clamp to the 16-bit range, then round to nearest with ties to even. Ties,
// values just inside and beyond both limits, and a count that leaves a tail.
TEST(VoiceRun, ClippingToSixteenBitsRoundsAndSaturatesAsItsDefinition) {
    std::vector<float> mix = {0.5f,      1.5f,      2.5f,     -0.5f,    -1.5f, -2.5f,     32766.5f,
                              32767.0f,  32767.4f,  32767.6f, 40000.0f, 1e30f, -32767.5f, -32768.0f,
                              -32768.6f, -40000.0f, -1e30f,   0.0f,     -0.0f, 1e-30f,    3.49999f};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-50000.0f, 50000.0f);
    for (int i = 0; i < 1000; ++i)
        mix.push_back(any(rng));
    std::vector<int16_t> out(mix.size());
    platform::ClipToPcm16(mix.data(), out.data(), uint32_t(mix.size()));
    for (size_t i = 0; i < mix.size(); ++i)
        EXPECT_EQ(out[i], int16_t(std::lrint(std::clamp(mix[i], -32768.0f, 32767.0f))))
            << "sample " << i << ": " << mix[i];
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 2);
    EXPECT_EQ(out[6], 32766);
    EXPECT_EQ(out[10], 32767);
    EXPECT_EQ(out[12], -32768);
}

} // namespace
