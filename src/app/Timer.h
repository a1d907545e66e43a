#pragma once

#include <cstdint>

// Whole milliseconds from the platform's tick counter.
class Timer {
  public:
    // Tick count at construction or at the last Restart.
    uint32_t lastTicks;

    Timer();

    // Milliseconds since lastTicks, right across the wrap of the counter.
    int32_t Elapsed() const;
    // Returns Elapsed, then starts measuring again from a fresh reading.
    int32_t Restart();
};
