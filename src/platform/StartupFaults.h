#pragma once

#include <cstdint>

namespace platform {

// The start-up steps whose failure tests can inject: the platform refuses the
// step as if the system had, so the engine's own failure path runs for real.
enum class StartupStep : uint8_t {
    RegisterClass,
    CreateWindow,
    CreateDisplay,
    CreateInput,
    CreateKeyboard,
    CreateMouse,
    CreateSound,
    CreateMusic,
    Count
};

void SetStartupFailure(StartupStep step, bool fails);
bool StartupStepFails(StartupStep step);
void ClearStartupFailures();

} // namespace platform
