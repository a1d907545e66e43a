#include "platform/InputDevice.h"

#include "platform/Backend.h"
#include "platform/NativeWindow.h"
#include "platform/ScanCodes.h"
#include "platform/ScriptedInput.h"

#include <SDL.h>

#include <cstring>

namespace platform {

namespace {
int32_t wheelNotches = 0;

// Headless runs, and runs whose window system never started, read the script.
bool Scripted() {
    return Backend::headless || !Backend::VideoStarted();
}
} // namespace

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

int32_t InputDevice::Acquire() {
    if (!cooperative || !formatSet)
        return DIERR_INVALIDPARAM;
    if (Scripted() && ScriptedInput::acquireFails[size_t(kind)])
        return DIERR_NOTINITIALIZED;
    acquired = true;
    return DI_OK;
}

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
    if (Scripted() && ScriptedInput::failingReads[size_t(kind)] > 0) {
        --ScriptedInput::failingReads[size_t(kind)];
        int32_t result = ScriptedInput::failure[size_t(kind)];
        if (result == DIERR_INPUTLOST)
            acquired = false;
        return result;
    }
    if (kind == DeviceKind::Keyboard)
        ReadKeyboard(static_cast<uint8_t*>(data));
    else
        ReadMouse(*static_cast<MouseState*>(data));
    return DI_OK;
}

void InputDevice::ReadKeyboard(uint8_t* keys) {
    if (Scripted()) {
        std::memcpy(keys, ScriptedInput::keys, kKeyboardStateSize);
        return;
    }
    std::memset(keys, 0, kKeyboardStateSize);
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int i = 0; i < count; ++i)
        if (state[i])
            if (uint8_t code = ScanCodeFromSdl(i))
                keys[code] = 0x80;
}

void InputDevice::ReadMouse(MouseState& state) {
    if (Scripted()) {
        state = ScriptedInput::mouse;
        ScriptedInput::mouse.x = ScriptedInput::mouse.y = ScriptedInput::mouse.z = 0;
        return;
    }
    int dx = 0, dy = 0;
    uint32_t mask = SDL_GetRelativeMouseState(&dx, &dy);
    state.x = dx;
    state.y = dy;
    state.z = wheelNotches * kWheelDelta;
    wheelNotches = 0;
    const uint32_t order[4] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK,
                               SDL_BUTTON_X1MASK};
    for (size_t i = 0; i < 4; ++i)
        state.buttons[i] = (mask & order[i]) ? 0x80 : 0;
}

void InputDevice::AddWheelNotches(int32_t notches) {
    wheelNotches += notches;
}

bool AsyncKeyDown(uint8_t scanCode) {
    if (Scripted())
        return ScriptedInput::keys[scanCode] != 0;
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int i = 0; i < count; ++i)
        if (state[i] && ScanCodeFromSdl(i) == scanCode)
            return true;
    return false;
}

} // namespace platform
