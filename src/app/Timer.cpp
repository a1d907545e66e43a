#include "app/Timer.h"

#include "platform/Clock.h"

Timer::Timer() : lastTicks(platform::Clock::Ticks()) {}

int32_t Timer::Elapsed() const {
    // Unsigned subtraction is modulo 2^32, so a reading taken after the
    // counter wrapped still gives the true difference.
    return static_cast<int32_t>(platform::Clock::Ticks() - lastTicks);
}

int32_t Timer::Restart() {
    int32_t elapsed = Elapsed();
    lastTicks = platform::Clock::Ticks();
    return elapsed;
}
