/*
 * Keeps the one main window's state in static members. Create makes the window and gives the mouse
 * its area. WindowProc keeps `active` up to date and turns a close into a destroy and a destroy
 * into a quit. PumpMessages drains the queue once per frame.
 */
#include "app/Window.h"

#include "core/String.h"
#include "input/Mouse.h"
#include "platform/MessageQueue.h"
#include "platform/NativeWindow.h"

platform::WindowHandle Window::handle = nullptr;
bool Window::active = false;
uint32_t Window::lastWParam = 0;
int32_t Window::borderLeft = 0;
int32_t Window::borderTop = 0;

bool Window::FillClass(platform::WindowClass& windowClass) {
    windowClass = platform::WindowClass{};
    windowClass.size = sizeof(platform::WindowClass);
    windowClass.style =
        platform::CS_VREDRAW | platform::CS_HREDRAW | platform::CS_DBLCLKS | platform::CS_OWNDC;
    windowClass.windowProc = WindowProc;
    windowClass.icon = platform::StockIcon::Application;
    windowClass.smallIcon = platform::StockIcon::Application;
    windowClass.cursor = platform::StockCursor::Arrow;
    windowClass.background = platform::StockBrush::Black;
    windowClass.className = "tclass";
    return true;
}

bool Window::RegisterClass(const platform::WindowClass& windowClass) {
    return platform::RegisterWindowClass(windowClass);
}

platform::WindowHandle Window::Create(const platform::WindowClass& windowClass, const String& title,
                                      int32_t width, int32_t height, bool windowed) {
    // The mouse's area is the client size, and the mouse starts at its centre: 800 x 600 gives
    // (400, 300).
    Mouse::areaWidth = width;
    Mouse::areaHeight = height;
    Mouse::x = width / 2;
    Mouse::y = height / 2;
    Mouse::speed = 1.0f;

    // Windowed gets a caption and a system menu and is shown below; full screen is a popup that is
    // visible at once.
    uint32_t style = windowed ? platform::WS_CAPTION | platform::WS_SYSMENU
                              : platform::WS_POPUP | platform::WS_VISIBLE;
    handle = platform::CreateWindow(windowClass.className, title.CStr(), style, width, height);
    if (!handle)
        return nullptr;
    if (windowed) {
        // The client area is created at exactly width x height; the frame the
        // window manager adds is only recorded.
        platform::ShowWindow(handle, true);
        platform::GetWindowBorders(handle, borderLeft, borderTop);
    }
    return handle;
}

intptr_t Window::WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    switch (message) {
    case platform::WM_DESTROY:
        platform::PostQuitMessage(0);
        return 0;
    // Close destroys the window, and the WM_DESTROY that follows posts the quit message with code
    // 0.
    case platform::WM_CLOSE:
        platform::DestroyWindow(handle);
        return 0;
    case platform::WM_SIZE:
        // A minimise or a hide stops frames; any other size change turns them back on.
        active = !(wParam == platform::SIZE_MINIMIZED || wParam == platform::SIZE_MAXHIDE);
        break;
    case platform::WM_ACTIVATE:
        // The low 16 bits of wParam hold the activation state; any value but inactive counts as
        // active.
        active = (wParam & 0xFFFF) != platform::WA_INACTIVE;
        break;
    default:
        break;
    }
    return platform::DefWindowProc(window, message, wParam, lParam);
}

bool Window::PumpMessages() {
    platform::Message message;
    while (platform::PeekMessage(message)) {
        // Recorded before the quit check, so after WM_QUIT it holds the code that OnExit copies
        // into exitCode.
        lastWParam = uint32_t(message.wParam);
        if (message.message == platform::WM_QUIT)
            return false;
        platform::DispatchMessage(message);
    }
    return true;
}
