#pragma once

#include <cstdint>

namespace platform {

// The millisecond tick counter the frame timer reads: like a system tick
// count it starts at an arbitrary value and wraps after 2^32 ms (49.7 days).
// It needs no other platform service started. Tests can freeze it at a value
// of their choosing and move it by hand.
class Clock {
  public:
    static uint32_t Ticks();

    // Freezes the clock at `ticks`; it moves only through Advance until
    // UseSystem is called.
    static void Set(uint32_t ticks);
    // Moves a frozen clock forward, wrapping like the real counter.
    static void Advance(uint32_t milliseconds);
    // Returns to the system's monotonic clock.
    static void UseSystem();

  private:
    static bool frozen;
    static uint32_t frozenTicks;
};

} // namespace platform
