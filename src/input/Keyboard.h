#pragma once

#include "platform/ScanCodes.h"

#include <cstdint>

namespace platform {
class InputDevice;
}

// The process-wide keyboard: the device and the state of every key, indexed
// by scan code (platform/ScanCodes.h), as read by the last good Poll. The
// one instance of the class releases the device at process exit.
class Keyboard {
  public:
    static platform::InputDevice* device;
    static uint8_t keys[256];

    // Needs Input::Init and the main window first.
    static bool Init();
    // Reads all 256 key states; a failed read keeps the previous ones.
    static bool Poll();
    // A level test: true in every frame in which the key was down at the last poll.
    static bool IsDown(uint8_t code) { return keys[code] != 0; }
    static bool Release();
    static bool IsReady() { return device != nullptr; }

    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    ~Keyboard();
};
