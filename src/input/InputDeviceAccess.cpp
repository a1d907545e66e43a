/*
 * Start, read and release steps shared by the keyboard and the mouse, all going through
 * Input::dinput, which must exist before a device is started. A device is created and configured
 * once, read through a scratch buffer as often as needed, then unacquired and deleted, with the
 * caller's pointer cleared.
 */
#include "input/InputDeviceAccess.h"

#include "input/Input.h"
#include "platform/InputSystem.h"
#include "platform/NativeWindow.h"

#include <cstring>

bool StartInputDevice(platform::DeviceKind kind, size_t stateSize, platform::InputDevice*& device) {
    if (!Input::dinput)
        return false;
    // A device already in the slot is deleted first, so starting again replaces it.
    delete device;
    device = Input::dinput->CreateDevice(kind);
    if (!device)
        return false;
    if (device->SetCooperativeLevel(platform::MainWindow(),
                                    platform::DISCL_NONEXCLUSIVE | platform::DISCL_BACKGROUND) !=
        platform::DI_OK)
        return false;
    if (device->SetDataFormat(stateSize) != platform::DI_OK)
        return false;
    return device->Acquire() == platform::DI_OK;
}

bool ReadInputDevice(platform::InputDevice* device, size_t size, void* state) {
    if (!device)
        return false;
    // Read into a scratch copy so that a failed read leaves `state` alone.
    alignas(8) unsigned char scratch[platform::kKeyboardStateSize];
    if (size > sizeof scratch)
        return false;
    int attempts = 0;
    int32_t result = device->GetDeviceState(size, scratch);
    // Only lost input is retried, re-acquiring before each new read, so one call makes at most 11
    // reads.
    while (result == platform::DIERR_INPUTLOST && attempts++ < kInputReacquireLimit) {
        if (device->Acquire() != platform::DI_OK)
            return false;
        result = device->GetDeviceState(size, scratch);
    }
    if (result != platform::DI_OK)
        return false;
    std::memcpy(state, scratch, size);
    return true;
}

bool ReleaseInputDevice(platform::InputDevice*& device) {
    if (!device)
        return false;
    device->Unacquire();
    delete device;
    device = nullptr;
    return true;
}
