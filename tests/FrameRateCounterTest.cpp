/*
 * Tests FrameRateCounter against a fake platform::Clock. Update turns the mean of up to the last
 * eight frame times into frames per second. Samples are kept oldest first, and a frame that
 * crosses the 32-bit tick wrap is measured correctly.
 */
#include "app/FrameRateCounter.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

class FrameRateCounterTest : public ::testing::Test {
  protected:
    // Restores the real clock so that the fake time set here does not leak into later tests.
    void TearDown() override { platform::Clock::UseSystem(); }
};

// Feeds the frame times in order, each measured from the previous update (the
// first from construction), and returns the last rate.
float RateAfter(FrameRateCounter& counter, const std::vector<uint32_t>& frameTimes) {
    float rate = 0;
    for (uint32_t ms : frameTimes) {
        // Advancing the fake clock by exactly ms makes each Update measure that frame time.
        platform::Clock::Advance(ms);
        rate = counter.Update();
    }
    return rate;
}

TEST_F(FrameRateCounterTest, RateIsTheMeanOverTheLastEightFrames) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::vector<uint32_t> frameTimes;
        float rate;
        int32_t sampleCount;
    } cases[] = {
        {{40}, 25.0f, 1},
        {{10, 10, 10, 10, 10, 10, 10, 10}, 100.0f, 8},
        {{40, 10, 10, 10, 10, 10, 10, 10}, 8000.0f / 110, 8},
        // The ninth frame pushes the first one out of the window.
        {{40, 10, 10, 10, 10, 10, 10, 10, 10}, 100.0f, 8},
        {{0, 0, 0}, inf, 3},
        {{1000, 0}, 2.0f, 2},
    };
    for (const Case& c : cases) {
        // The clock is set before construction because the first frame is measured from the moment
        // the counter is built.
        platform::Clock::Set(12345);
        FrameRateCounter counter;
        EXPECT_EQ(counter.sampleCount, 0);
        EXPECT_FLOAT_EQ(RateAfter(counter, c.frameTimes), c.rate);
        EXPECT_EQ(counter.sampleCount, c.sampleCount);
    }
}

TEST_F(FrameRateCounterTest, WindowKeepsTheNewestOldestFirst) {
    platform::Clock::Set(0);
    FrameRateCounter counter;
    // Eleven frames of 1 to 11 ms leave 4 to 11 in the window, oldest first.
    RateAfter(counter, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_EQ(counter.sampleCount, 8);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(counter.samples[i], i + 4);
}

TEST_F(FrameRateCounterTest, FrameAcrossTheTickCounterWrap) {
    // The clock starts 5 ticks before the wrap and 16 ms later lies past it. The rate is still
    // 1000 / 16 = 62.5.
    platform::Clock::Set(0xFFFFFFFFu - 5);
    FrameRateCounter counter;
    EXPECT_FLOAT_EQ(RateAfter(counter, {16}), 62.5f);
}

} // namespace
