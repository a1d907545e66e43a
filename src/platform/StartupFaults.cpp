/*
 * Keeps one failure flag per start-up step, all clear at first; tests set them, and start-up code
 * asks before each step.
 */
#include "platform/StartupFaults.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {
std::array<bool, size_t(StartupStep::Count)> failing{};
}

void SetStartupFailure(StartupStep step, bool fails) {
    failing[size_t(step)] = fails;
}

bool StartupStepFails(StartupStep step) {
    return failing[size_t(step)];
}

void ClearStartupFailures() {
    failing.fill(false);
}

} // namespace platform
