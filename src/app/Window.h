#pragma once

#include "platform/WindowClass.h"

#include <cstdint>

class String;

// The process-wide state of the one main window, and the functions that
// register its class, create it, answer its messages and drain the queue.
class Window {
  public:
    static platform::WindowHandle handle;
    // True while the window is active and not minimised; frames run only then.
    static bool active;
    // wParam of the last message taken from the queue (the exit code, after WM_QUIT).
    static uint32_t lastWParam;
    // Windowed: distance from the outer frame's edges to the client area.
    static int32_t borderLeft;
    static int32_t borderTop;

    // Fills the main window's class; always true.
    static bool FillClass(platform::WindowClass& windowClass);
    static bool RegisterClass(const platform::WindowClass& windowClass);
    // Makes the main window with a client area of width x height, tells the
    // mouse its area and centre, and shows it; null on failure.
    static platform::WindowHandle Create(const platform::WindowClass& windowClass,
                                         const String& title, int32_t width, int32_t height,
                                         bool windowed);
    static intptr_t WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                               intptr_t lParam);
    // Handles every waiting message without blocking; false once WM_QUIT is taken.
    static bool PumpMessages();
};
