/*
 * Stops what App::Init started in the reverse order of start-up, then clears the window's handle
 * and active flag.
 */
#include "app/StartedServices.h"

#include "app/Window.h"
#include "audio/MusicSystem.h"
#include "audio/SoundSystem.h"
#include "display/Display.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/MessageQueue.h"
#include "platform/NativeWindow.h"

void StopStartedServices() {
    MusicSystem::End();
    SoundSystem::End();
    // The surfaces go before Display::Shutdown, so their pixels are released while the device
    // still exists.
    Display::backBuffer.Destroy();
    Display::primary.Destroy();
    Display::Shutdown();
    Keyboard::Release();
    Mouse::Release();
    Input::Shutdown();
    platform::ReleaseWindows();
    platform::ClearMessageQueue();
    Window::handle = nullptr;
    Window::active = false;
}
