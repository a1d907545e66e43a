#pragma once

#include "platform/BackendDriver.h"

#include <cstdint>

// The pieces of the SDL backend's table, one file per service.
namespace platform::sdl {

// Window system (SdlVideo.cpp).
bool StartVideo();
bool VideoStarted();
void StopVideo();
int32_t DesktopBits();
bool CreateWindow(NativeWindow& window, const char* title);
void DestroyWindow(NativeWindow& window);
void ShowWindow(NativeWindow& window, bool visible);
void WindowBorders(const NativeWindow& window, int32_t& left, int32_t& top);
void ShowCursor(bool visible);
void WaitForEvent(int32_t timeoutMilliseconds);
bool ShowMessageBox(const char* caption, const char* text);

// Events (SdlEvents.cpp).
void TranslateEvents();

// Presentation through a renderer and one streaming texture (SdlScreen.cpp).
bool OpenScreen(NativeWindow& window, Screen*& screen);
void CloseScreen(Screen* screen);
bool SetScreenSize(Screen* screen, int32_t width, int32_t height);
bool ShowFrame(Screen* screen, const uint8_t* pixels, int32_t pitch, int32_t bits, int32_t width,
               int32_t height);
bool ResetScreen(Screen* screen);
void WaitForVerticalBlank(const NativeWindow& window);

// Keyboard and mouse (SdlInput.cpp).
int32_t AcquireInput(DeviceKind kind);
int32_t ReadKeyboard(uint8_t* keys);
int32_t ReadMouse(MouseState& state);
bool KeyDown(uint8_t scanCode);
// What the events say happened, kept until the devices are read.
void NoteKey(int32_t sdlScancode, bool down);
void NoteMotion(int32_t dx, int32_t dy);
void NoteButton(uint8_t button, bool down);
void AddWheelNotches(int32_t notches);
// Releases every key and button (the window system stopped).
void ForgetInput();

// Libraries that SDL loads and that would write to standard error on their
// own: their messages are dropped (SdlQuiet.cpp). The engine reports its own
// failures.
void QuietAlsa();
void QuietWayland();

// Sound card (SdlAudio.cpp).
uint32_t OpenAudio(MixCallback mix, void* mixer, uint32_t preferredRate, uint32_t& rate);
void CloseAudio(uint32_t device);

} // namespace platform::sdl
