/*
 * Both factories first ask the start-up fault table whether their step should fail, so a test can
 * make each creation return null. Otherwise they allocate without throwing, which also gives null
 * when memory runs out.
 */
#include "platform/InputSystem.h"

#include "platform/StartupFaults.h"

#include <new>

namespace platform {

InputSystem* InputSystem::Create() {
    if (StartupStepFails(StartupStep::CreateInput))
        return nullptr;
    return new (std::nothrow) InputSystem;
}

InputDevice* InputSystem::CreateDevice(DeviceKind kind) {
    StartupStep step =
        kind == DeviceKind::Keyboard ? StartupStep::CreateKeyboard : StartupStep::CreateMouse;
    if (StartupStepFails(step))
        return nullptr;
    return new (std::nothrow) InputDevice(kind);
}

} // namespace platform
