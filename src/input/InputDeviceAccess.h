#pragma once

#include "platform/InputDevice.h"

#include <cstddef>

// What the keyboard and the mouse do alike: start a device, and read it with
// a bounded recovery from lost input.

// Creates the device into `device`, then sets the background, non-exclusive
// cooperative level for the main window, the data format and acquires it.
// Every call must succeed; the first that does not ends the start-up, and
// what was done so far stays in place.
bool StartInputDevice(platform::DeviceKind kind, size_t stateSize, platform::InputDevice*& device);

// Reads the state; lost input is re-acquired up to kInputReacquireLimit
// times. On failure `state` is left as it was.
constexpr int kInputReacquireLimit = 10;
bool ReadInputDevice(platform::InputDevice* device, size_t size, void* state);

// Unacquires and releases the device; false when there was none.
bool ReleaseInputDevice(platform::InputDevice*& device);
