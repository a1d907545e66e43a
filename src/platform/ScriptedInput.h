#pragma once

#include "platform/InputDevice.h"

#include <cstdint>

namespace platform {

// The input the null backend reads: tests script key states, mouse motion
// and device failures here. Mouse motion is consumed by the read that
// returns it, as relative motion is; keys and buttons stay until changed.
class ScriptedInput {
  public:
    static uint8_t keys[kKeyboardStateSize];
    static MouseState mouse;
    // The next `failingReads` reads of a device return `failure` instead.
    static int32_t failingReads[2];
    static int32_t failure[2];
    // When true, acquiring the device fails.
    static bool acquireFails[2];

    static void FailReads(DeviceKind kind, int32_t reads, int32_t result);
    static void Reset();
};

} // namespace platform
