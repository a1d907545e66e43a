#pragma once

#include "platform/InputDevice.h"

#include <cstdint>

namespace platform {

struct NativeWindow;

// Whatever a backend keeps to show frames in one window (renderer, texture).
struct Screen;

// Feeds the output `frames` 16-bit stereo frames of mixed sound.
using MixCallback = void (*)(void* mixer, int16_t* out, uint32_t frames);

// The services one backend provides to the OS-neutral core. Exactly one table
// is in use, picked once at start-up (see Backend::Select); nothing outside
// the tables asks which backend runs.
struct BackendDriver {
    // Window system: false when there is no display to use.
    bool (*startVideo)();
    // Ends the window system; windows must be released first.
    void (*stopVideo)();
    // Bit count of the desktop's pixel format, 0 when unknown.
    int32_t (*desktopBits)();
    // Gives `window` (already sized and styled) its system counterpart.
    bool (*createWindow)(NativeWindow& window, const char* title);
    void (*destroyWindow)(NativeWindow& window);
    void (*showWindow)(NativeWindow& window, bool visible);
    // Distances from the outer frame to the client area; 0 when not reported.
    void (*windowBorders)(const NativeWindow& window, int32_t& left, int32_t& top);
    void (*showCursor)(bool visible);
    // Turns pending system events into window messages.
    void (*translateEvents)();
    // Blocks until an event arrives or the time passes.
    void (*waitForEvent)(int32_t timeoutMilliseconds);
    // False when no box could be shown (the caller then writes to stderr).
    bool (*showMessageBox)(const char* caption, const char* text);

    // Presentation. A window without a system counterpart gets no screen:
    // `openScreen` then succeeds with `screen` null, and frames stay in memory.
    bool (*openScreen)(NativeWindow& window, Screen*& screen);
    void (*closeScreen)(Screen* screen);
    // Full-screen: scale frames of this size to the screen.
    bool (*setScreenSize)(Screen* screen, int32_t width, int32_t height);
    // Shows `width` x `height` pixels, `bits` deep, rows `pitch` bytes apart.
    bool (*showFrame)(Screen* screen, const uint8_t* pixels, int32_t pitch, int32_t bits,
                      int32_t width, int32_t height);
    // Rebuilds what a device reset discarded.
    bool (*resetScreen)(Screen* screen);
    void (*waitForVerticalBlank)(const NativeWindow& window);

    // Input: DI_OK or the device's error result.
    int32_t (*acquireInput)(DeviceKind kind);
    int32_t (*readKeyboard)(uint8_t* keys);
    int32_t (*readMouse)(MouseState& state);
    bool (*keyDown)(uint8_t scanCode);

    // Sound output: an open device's id (never 0) with its rate, or 0 when
    // there is no sound card (the caller then keeps time silently).
    uint32_t (*openAudio)(MixCallback mix, void* mixer, uint32_t preferredRate, uint32_t& rate);
    void (*closeAudio)(uint32_t device);
};

} // namespace platform
