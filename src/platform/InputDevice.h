#pragma once

#include "platform/Messages.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Result codes of the input devices.
constexpr int32_t DI_OK = 0;
constexpr int32_t DIERR_NOTACQUIRED = int32_t(0x8007000C);
constexpr int32_t DIERR_INPUTLOST = int32_t(0x8007001E);
constexpr int32_t DIERR_INVALIDPARAM = int32_t(0x80070057);
constexpr int32_t DIERR_NOTINITIALIZED = int32_t(0x80070015);

// Cooperative levels: shared with other programs, read with or without focus.
constexpr uint32_t DISCL_NONEXCLUSIVE = 0x02;
constexpr uint32_t DISCL_BACKGROUND = 0x08;

enum class DeviceKind : uint8_t { Keyboard, Mouse };

// The mouse's immediate state: motion since the previous read along x, y and
// the wheel (120 per notch), then four buttons (0x80 = down).
struct MouseState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    uint8_t buttons[4] = {0, 0, 0, 0};
};
static_assert(sizeof(MouseState) == 16);

constexpr size_t kKeyboardStateSize = 256;
constexpr int32_t kWheelDelta = 120;

// One input device read as immediate state. It must get a cooperative level
// and its data format, then be acquired, before it can be read. Windowed runs
// the backend reads the keyboard and mouse (or the ScriptedInput).
class InputDevice {
  public:
    explicit InputDevice(DeviceKind kind) : kind(kind) {}

    int32_t SetCooperativeLevel(WindowHandle window, uint32_t flags);
    // `stateSize` must be the size of the kind's state: 256 key bytes or a MouseState.
    int32_t SetDataFormat(size_t stateSize);
    int32_t Acquire();
    int32_t Unacquire();
    // Fills `data` with the state; lost input unacquires the device.
    int32_t GetDeviceState(size_t size, void* data);

  private:
    DeviceKind kind;
    bool cooperative = false;
    bool formatSet = false;
    bool acquired = false;
};

// The live state of one key, independent of any device read: the
// asynchronous key test.
bool AsyncKeyDown(uint8_t scanCode);

} // namespace platform
