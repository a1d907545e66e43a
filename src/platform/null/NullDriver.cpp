#include "platform/Backend.h"
#include "platform/ScriptedInput.h"

#include <chrono>
#include <cstring>
#include <thread>

// The null backend: no display, no sound card, no devices. Windows are the
// platform's own records, frames stay in the display device's memory, input
// comes from the ScriptedInput and sound goes to the silent sink.
namespace platform {

namespace {

int32_t desktopBits = 32;

bool StartVideo() {
    return true;
}

void StopVideo() {}

int32_t DesktopBits() {
    return desktopBits;
}

bool CreateWindow(NativeWindow&, const char*) {
    return true;
}

void DestroyWindow(NativeWindow&) {}

void ShowWindow(NativeWindow&, bool) {}

void WindowBorders(const NativeWindow&, int32_t&, int32_t&) {}

void ShowCursor(bool) {}

void TranslateEvents() {}

void WaitForEvent(int32_t timeoutMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMilliseconds));
}

bool ShowMessageBox(const char*, const char*) {
    return false;
}

bool OpenScreen(NativeWindow&, Screen*& screen) {
    screen = nullptr;
    return true;
}

// With no screen open, the display device never calls the other screen
// functions; they exist so the table is complete.
void CloseScreen(Screen*) {}

bool SetScreenSize(Screen*, int32_t, int32_t) {
    return true;
}

bool ShowFrame(Screen*, const uint8_t*, int32_t, int32_t, int32_t, int32_t) {
    return true;
}

bool ResetScreen(Screen*) {
    return true;
}

void WaitForVerticalBlank(const NativeWindow&) {}

int32_t AcquireInput(DeviceKind kind) {
    return ScriptedInput::acquireFails[size_t(kind)] ? DIERR_NOTINITIALIZED : DI_OK;
}

// The scripted failure of the next read of `kind`, or DI_OK.
int32_t ScriptedFailure(DeviceKind kind) {
    if (ScriptedInput::failingReads[size_t(kind)] <= 0)
        return DI_OK;
    --ScriptedInput::failingReads[size_t(kind)];
    return ScriptedInput::failure[size_t(kind)];
}

int32_t ReadKeyboard(uint8_t* keys) {
    if (int32_t failure = ScriptedFailure(DeviceKind::Keyboard))
        return failure;
    std::memcpy(keys, ScriptedInput::keys, kKeyboardStateSize);
    return DI_OK;
}

int32_t ReadMouse(MouseState& state) {
    if (int32_t failure = ScriptedFailure(DeviceKind::Mouse))
        return failure;
    state = ScriptedInput::mouse;
    ScriptedInput::mouse.x = ScriptedInput::mouse.y = ScriptedInput::mouse.z = 0;
    return DI_OK;
}

bool KeyDown(uint8_t scanCode) {
    return ScriptedInput::keys[scanCode] != 0;
}

uint32_t OpenAudio(MixCallback, void*, uint32_t, uint32_t&) {
    return 0;
}

void CloseAudio(uint32_t) {}

} // namespace

void SetNullDesktopBits(int32_t bits) {
    desktopBits = bits;
}

const BackendDriver& NullDriver() {
    static const BackendDriver driver{
        StartVideo,
        StopVideo,
        DesktopBits,
        CreateWindow,
        DestroyWindow,
        ShowWindow,
        WindowBorders,
        ShowCursor,
        TranslateEvents,
        WaitForEvent,
        ShowMessageBox,
        OpenScreen,
        CloseScreen,
        SetScreenSize,
        ShowFrame,
        ResetScreen,
        WaitForVerticalBlank,
        AcquireInput,
        ReadKeyboard,
        ReadMouse,
        KeyDown,
        OpenAudio,
        CloseAudio,
    };
    return driver;
}

} // namespace platform
