#pragma once

#include <cstdint>

namespace platform {
class InputDevice;
}

// The process-wide mouse: the device, the motion and buttons of the last
// good Poll, and a cursor position moved by that motion and kept inside the
// area (an area size of 0 leaves that axis unlimited). The one instance of
// the class releases the device at process exit.
class Mouse {
  public:
    static platform::InputDevice* device;
    static int32_t dx, dy, dz;
    static uint8_t buttons[4];
    static int32_t x, y;
    static int32_t wheel;
    static int32_t areaWidth, areaHeight;
    static float speed;

    // Needs Input::Init and the main window first.
    static bool Init();
    // Reads the motion and buttons and moves the cursor; a failed read keeps
    // the previous state.
    static bool Poll();
    static bool Release();
    static bool IsReady() { return device != nullptr; }

    Mouse() = default;
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;
    ~Mouse();
};
