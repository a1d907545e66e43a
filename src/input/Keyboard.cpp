/*
 * Keyboard statics that forward to the shared device helpers; the size of the 256-byte keys array
 * sets the device's data format and the length of each read.
 */
#include "input/Keyboard.h"

#include "input/InputDeviceAccess.h"

platform::InputDevice* Keyboard::device = nullptr;
uint8_t Keyboard::keys[256] = {};

bool Keyboard::Init() {
    return StartInputDevice(platform::DeviceKind::Keyboard, sizeof keys, device);
}

bool Keyboard::Poll() {
    return ReadInputDevice(device, sizeof keys, keys);
}

bool Keyboard::Release() {
    return ReleaseInputDevice(device);
}

Keyboard::~Keyboard() {
    delete device;
    device = nullptr;
}
