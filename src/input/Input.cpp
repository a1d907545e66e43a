/*
 * Holds the shared input system; Init deletes any earlier one before creating a new one.
 */
#include "input/Input.h"

#include "platform/InputSystem.h"

platform::InputSystem* Input::dinput = nullptr;

bool Input::Init() {
    Shutdown();
    dinput = platform::InputSystem::Create();
    return dinput != nullptr;
}

void Input::Shutdown() {
    delete dinput;
    dinput = nullptr;
}
