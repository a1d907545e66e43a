#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlScanCodes.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {

namespace {
int32_t wheelNotches = 0;
}

int32_t AcquireInput(DeviceKind) {
    return DI_OK;
}

int32_t ReadKeyboard(uint8_t* keys) {
    std::memset(keys, 0, kKeyboardStateSize);
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int i = 0; i < count; ++i)
        if (state[i])
            if (uint8_t code = ScanCodeFromSdl(i))
                keys[code] = 0x80;
    return DI_OK;
}

int32_t ReadMouse(MouseState& state) {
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
    return DI_OK;
}

bool KeyDown(uint8_t scanCode) {
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (int i = 0; i < count; ++i)
        if (state[i] && ScanCodeFromSdl(i) == scanCode)
            return true;
    return false;
}

void AddWheelNotches(int32_t notches) {
    wheelNotches += notches;
}

} // namespace platform::sdl
