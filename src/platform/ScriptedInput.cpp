/*
 * Holds the static scripted state. Each per-device array is indexed by DeviceKind cast to size_t,
 * keyboard first and mouse second. Reset returns everything to no keys, no motion and no failures.
 */
#include "platform/ScriptedInput.h"

#include <cstring>

namespace platform {

uint8_t ScriptedInput::keys[kKeyboardStateSize] = {};
MouseState ScriptedInput::mouse;
int32_t ScriptedInput::failingReads[2] = {0, 0};
int32_t ScriptedInput::failure[2] = {DI_OK, DI_OK};
bool ScriptedInput::acquireFails[2] = {false, false};

// Overwrites any earlier count and result for that device rather than adding to them.
void ScriptedInput::FailReads(DeviceKind kind, int32_t reads, int32_t result) {
    failingReads[size_t(kind)] = reads;
    failure[size_t(kind)] = result;
}

void ScriptedInput::Reset() {
    std::memset(keys, 0, sizeof keys);
    mouse = MouseState{};
    for (size_t i = 0; i < 2; ++i) {
        failingReads[i] = 0;
        failure[i] = DI_OK;
        acquireFails[i] = false;
    }
}

} // namespace platform
