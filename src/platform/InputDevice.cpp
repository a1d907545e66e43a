/*
 * Input devices move through a fixed order: cooperative level and data format in either order,
 * then Acquire, then reads. Each step checks the flags the earlier steps set, and reads go to the
 * backend driver for the device's kind.
 */
#include "platform/InputDevice.h"

#include "platform/Backend.h"
#include "platform/NativeWindow.h"

namespace platform {

// The window must be the live main window and at least one of the two flags must be set; a flags
// value with neither bit is refused.
int32_t InputDevice::SetCooperativeLevel(WindowHandle window, uint32_t flags) {
    if (!IsWindow(window) || (flags & (DISCL_NONEXCLUSIVE | DISCL_BACKGROUND)) == 0)
        return DIERR_INVALIDPARAM;
    cooperative = true;
    return DI_OK;
}

int32_t InputDevice::SetDataFormat(size_t stateSize) {
    size_t expected = kind == DeviceKind::Keyboard ? kKeyboardStateSize : sizeof(MouseState);
    if (stateSize != expected)
        return DIERR_INVALIDPARAM;
    formatSet = true;
    return DI_OK;
}

// When the backend refuses, acquired stays false, so reads keep returning DIERR_NOTACQUIRED.
int32_t InputDevice::Acquire() {
    if (!cooperative || !formatSet)
        return DIERR_INVALIDPARAM;
    int32_t result = Backend::Driver().acquireInput(kind);
    if (result != DI_OK)
        return result;
    acquired = true;
    return DI_OK;
}

// Cooperative level and format are kept, so Acquire may follow again directly.
int32_t InputDevice::Unacquire() {
    acquired = false;
    return DI_OK;
}

int32_t InputDevice::GetDeviceState(size_t size, void* data) {
    if (!acquired)
        return DIERR_NOTACQUIRED;
    size_t expected = kind == DeviceKind::Keyboard ? kKeyboardStateSize : sizeof(MouseState);
    if (size != expected || !data)
        return DIERR_INVALIDPARAM;
    const BackendDriver& driver = Backend::Driver();
    int32_t result = kind == DeviceKind::Keyboard
                         ? driver.readKeyboard(static_cast<uint8_t*>(data))
                         : driver.readMouse(*static_cast<MouseState*>(data));
    // After lost input the caller must Acquire again before the next read succeeds.
    if (result == DIERR_INPUTLOST)
        acquired = false;
    return result;
}

bool AsyncKeyDown(uint8_t scanCode) {
    return Backend::Driver().keyDown(scanCode);
}

} // namespace platform
