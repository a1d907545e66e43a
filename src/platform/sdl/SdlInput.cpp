#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlScanCodes.h"

#include <SDL.h>

#include <array>
#include <cstring>

namespace platform::sdl {

namespace {

// Key and mouse state as the translated events left it. SDL builds its own
// key state from the same events, so keeping ours from the queue gives the
// same answers and lets events pushed by a program (or a test) count too.
std::array<uint8_t, kKeyboardStateSize> keyState{};
int32_t motionX = 0;
int32_t motionY = 0;
int32_t wheelNotches = 0;
std::array<uint8_t, 4> buttonState{};

// Button slot of an SDL button: left, right, middle, first extra; -1 for others.
int32_t ButtonSlot(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}

} // namespace

int32_t AcquireInput(DeviceKind) {
    return DI_OK;
}

int32_t ReadKeyboard(uint8_t* keys) {
    std::memcpy(keys, keyState.data(), kKeyboardStateSize);
    return DI_OK;
}

int32_t ReadMouse(MouseState& state) {
    state.x = motionX;
    state.y = motionY;
    state.z = wheelNotches * kWheelDelta;
    motionX = motionY = wheelNotches = 0;
    std::memcpy(state.buttons, buttonState.data(), buttonState.size());
    return DI_OK;
}

bool KeyDown(uint8_t scanCode) {
    return keyState[scanCode] != 0;
}

void NoteKey(int32_t sdlScancode, bool down) {
    if (uint8_t code = ScanCodeFromSdl(sdlScancode))
        keyState[code] = down ? 0x80 : 0;
}

void NoteMotion(int32_t dx, int32_t dy) {
    motionX += dx;
    motionY += dy;
}

void NoteButton(uint8_t button, bool down) {
    int32_t slot = ButtonSlot(button);
    if (slot >= 0)
        buttonState[size_t(slot)] = down ? 0x80 : 0;
}

void AddWheelNotches(int32_t notches) {
    wheelNotches += notches;
}

void ForgetInput() {
    keyState.fill(0);
    buttonState.fill(0);
    motionX = motionY = wheelNotches = 0;
}

} // namespace platform::sdl
