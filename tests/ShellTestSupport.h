#pragma once

#include "app/StartedServices.h"
#include "app/Window.h"
#include "audio/MusicSystem.h"
#include "audio/SoundSystem.h"
#include "core/String.h"
#include "display/Display.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/Backend.h"
#include "platform/DisplayDevice.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "platform/NativeWindow.h"
#include "platform/ScriptedInput.h"
#include "platform/StartupFaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Puts every process-wide object of the shell back to its state before
// start-up, on the headless backend, so each test starts from the same place.
inline void ResetShell() {
    StopStartedServices();
    std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
    Mouse::dx = Mouse::dy = Mouse::dz = Mouse::x = Mouse::y = Mouse::wheel = 0;
    Mouse::areaWidth = Mouse::areaHeight = 0;
    std::memset(Mouse::buttons, 0, sizeof Mouse::buttons);
    Mouse::speed = 1.0f;

    Window::lastWParam = 0;
    Window::borderLeft = Window::borderTop = 0;

    platform::Backend::Select(platform::BackendKind::Null, 32);
    platform::SetIdleWaitHook(nullptr);
    platform::ClearStartupFailures();
    platform::ScriptedInput::Reset();
    platform::DisplayDevice::SimulateLoss(false, false);
    platform::ResetLastWarning();
}

// Registers the main window's class and creates the window, as start-up does.
inline platform::WindowHandle StartWindow(int32_t width = 800, int32_t height = 600,
                                          bool windowed = true) {
    platform::WindowClass windowClass;
    Window::FillClass(windowClass);
    if (!Window::RegisterClass(windowClass))
        return nullptr;
    return Window::Create(windowClass, "Sample app", width, height, windowed);
}

// A window, then the input service, keyboard and mouse.
inline bool StartInput() {
    return StartWindow() && Input::Init() && Keyboard::Init() && Mouse::Init();
}

// A test that starts and ends with a clean shell.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetShell(); }
    void TearDown() override { ResetShell(); }
};

// A clean shell on the SDL backend, run for real on SDL's dummy video and
// audio drivers, which need no display or sound card. Naming the drivers is
// what lets the backend use drivers that show nothing.
class SdlShellTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::Backend::Select(platform::BackendKind::Sdl);
    }
};
