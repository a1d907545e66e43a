#pragma once

#include "platform/InputDevice.h"

namespace platform {

// The input service: the factory of the keyboard and mouse devices.
class InputSystem {
  public:
    // Null when the service cannot start.
    static InputSystem* Create();
    // Null when the device cannot be made; the caller owns the device.
    InputDevice* CreateDevice(DeviceKind kind);
};

} // namespace platform
