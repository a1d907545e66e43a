#pragma once

#include "platform/WindowClass.h"

#include <cstdint>

namespace platform {

// Window styles the engine chooses between.
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;

// The one top-level window the platform manages. The backend may back it
// with a window of its own (`system`); the null backend keeps only this record.
struct NativeWindow {
    void* system = nullptr;
    WindowProcedure procedure = nullptr;
    uint32_t style = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool live = false;
};

// False for a malformed class (wrong size, no procedure or name) or when the
// class table is full.
bool RegisterWindowClass(const WindowClass& windowClass);
// Null when the class is unknown, the size is not positive, the main window
// already exists, or the system cannot make the window. A popup window is
// full-screen; a WS_VISIBLE window is shown at once.
WindowHandle CreateWindow(const char* className, const char* title, uint32_t style, int32_t width,
                          int32_t height);
// Sends WM_DESTROY to the window procedure, then releases the window.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
// The main window while it exists, else null.
WindowHandle MainWindow();
// Showing a window activates it: WM_SIZE (restored) and WM_ACTIVATE (active)
// are posted, as a desktop does when a window first appears.
bool ShowWindow(WindowHandle window, bool visible);
// Distances from the outer frame's left and top edges to the client area.
bool GetWindowBorders(WindowHandle window, int32_t& left, int32_t& top);
// Counted cursor display, as on the desktop: shown while the count is >= 0.
int32_t ShowCursor(bool show);
// Default processing of messages the engine does not answer itself.
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Releases the window without messages and forgets every class; used at
// process exit and by tests that start again.
void ReleaseWindows();

} // namespace platform
