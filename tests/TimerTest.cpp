/*
 * Checks Timer against a clock the test sets and advances: Elapsed and Restart report milliseconds
 * since the last reading, even across the tick counter's wrap, and on the system clock it follows
 * real time.
 */
#include "app/Timer.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class TimerTest : public ::testing::Test {
  protected:
    // Puts the system clock back so that a value set here cannot carry into later tests.
    void TearDown() override { platform::Clock::UseSystem(); }
};

TEST_F(TimerTest, ElapsedAndRestartCountMilliseconds) {
    struct Case {
        uint32_t start;
        uint32_t advance;
    } cases[] = {
        {1000, 40},
        {0, 0},
        {0xFFFFFFF0u, 0x20}, // across the wrap of the tick counter
        {0xFFFFFFFFu, 1},
    };
    for (const Case& c : cases) {
        platform::Clock::Set(c.start);
        Timer timer;
        EXPECT_EQ(timer.lastTicks, c.start);
        platform::Clock::Advance(c.advance);
        // Elapsed leaves lastTicks alone, so Restart still sees the whole advance; Restart then
        // moves lastTicks forward, so Elapsed reads 0.
        EXPECT_EQ(timer.Elapsed(), static_cast<int32_t>(c.advance));
        EXPECT_EQ(timer.Restart(), static_cast<int32_t>(c.advance));
        EXPECT_EQ(timer.lastTicks, c.start + c.advance);
        EXPECT_EQ(timer.Elapsed(), 0);
    }
}

TEST_F(TimerTest, SystemClockMovesWithRealTime) {
    platform::Clock::Set(5);
    // Setting a value first shows that UseSystem really does replace the set clock.
    platform::Clock::UseSystem();
    Timer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Whole milliseconds: the two readings may cut the 20 ms at either end.
    EXPECT_GE(timer.Elapsed(), 19);
}

} // namespace
