#include "platform/Clock.h"

#include <ctime>

namespace platform {

bool Clock::frozen = false;
uint32_t Clock::frozenTicks = 0;

uint32_t Clock::Ticks() {
    if (frozen)
        return frozenTicks;
    // The monotonic clock never jumps with the wall clock; keeping only the
    // low 32 bits of its milliseconds gives the counter its wrap.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void Clock::Set(uint32_t ticks) {
    frozen = true;
    frozenTicks = ticks;
}

void Clock::Advance(uint32_t milliseconds) {
    frozenTicks += milliseconds;
}

void Clock::UseSystem() {
    frozen = false;
}

} // namespace platform
