#include "platform/NativeWindow.h"

#include "platform/Backend.h"
#include "platform/MessageQueue.h"
#include "platform/StartupFaults.h"

#include <SDL.h>

#include <array>
#include <cstring>

namespace platform {

namespace {

struct RegisteredClass {
    std::array<char, 64> name{};
    WindowProcedure procedure = nullptr;
};

std::array<RegisteredClass, 4> classes;
NativeWindow mainWindow;
int32_t cursorCount = 0;

RegisteredClass* FindClass(const char* name) {
    for (RegisteredClass& c : classes)
        if (c.procedure && std::strcmp(c.name.data(), name) == 0)
            return &c;
    return nullptr;
}

} // namespace

bool RegisterWindowClass(const WindowClass& windowClass) {
    if (StartupStepFails(StartupStep::RegisterClass))
        return false;
    const char* name = windowClass.className;
    if (windowClass.size != sizeof(WindowClass) || !windowClass.windowProc || !name ||
        name[0] == '\0' || std::strlen(name) >= RegisteredClass{}.name.size() || FindClass(name))
        return false;
    for (RegisteredClass& c : classes) {
        if (c.procedure)
            continue;
        std::strcpy(c.name.data(), name);
        c.procedure = windowClass.windowProc;
        return true;
    }
    return false;
}

WindowHandle CreateWindow(const char* className, const char* title, uint32_t style, int32_t width,
                          int32_t height) {
    if (StartupStepFails(StartupStep::CreateWindow))
        return nullptr;
    const RegisteredClass* windowClass = className ? FindClass(className) : nullptr;
    if (!windowClass || width <= 0 || height <= 0 || mainWindow.live)
        return nullptr;

    SDL_Window* sdl = nullptr;
    if (!Backend::headless) {
        if (!Backend::StartVideo())
            return nullptr;
        // A full-screen window is made at the desktop's size in the screen's
        // corner, so it covers the screen even where no window manager
        // enlarges it; a framed window is centred on the desktop.
        bool popup = (style & WS_POPUP) != 0;
        uint32_t flags = SDL_WINDOW_HIDDEN;
        int position = int(SDL_WINDOWPOS_CENTERED), outerWidth = width, outerHeight = height;
        SDL_DisplayMode desktop;
        if (popup && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
            position = 0;
            outerWidth = desktop.w;
            outerHeight = desktop.h;
        }
        sdl = SDL_CreateWindow(title ? title : "", position, position, outerWidth, outerHeight,
                               flags);
        if (!sdl)
            return nullptr;
    }
    mainWindow = NativeWindow{sdl, windowClass->procedure, style, width, height, true};
    if (style & WS_VISIBLE)
        ShowWindow(&mainWindow, true);
    return &mainWindow;
}

bool IsWindow(WindowHandle window) {
    return window == &mainWindow && mainWindow.live;
}

WindowHandle MainWindow() {
    return mainWindow.live ? &mainWindow : nullptr;
}

WindowHandle FindWindowBySystemId(uint32_t id) {
    return mainWindow.live && mainWindow.sdl && SDL_GetWindowID(mainWindow.sdl) == id ? &mainWindow
                                                                                      : nullptr;
}

bool DestroyWindow(WindowHandle window) {
    if (!IsWindow(window))
        return false;
    window->procedure(window, WM_DESTROY, 0, 0);
    if (window->sdl)
        SDL_DestroyWindow(window->sdl);
    *window = NativeWindow{};
    return true;
}

bool ShowWindow(WindowHandle window, bool visible) {
    if (!IsWindow(window))
        return false;
    if (!visible) {
        if (window->sdl)
            SDL_HideWindow(window->sdl);
        return true;
    }
    if (window->sdl)
        SDL_ShowWindow(window->sdl);
    PostMessage(window, WM_SIZE, SIZE_RESTORED, 0);
    PostMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    return true;
}

bool GetWindowBorders(WindowHandle window, int32_t& left, int32_t& top) {
    left = top = 0;
    if (!IsWindow(window))
        return false;
    int bottom = 0, right = 0, l = 0, t = 0;
    // Window managers that do not report their frame leave the borders at 0:
    // the client area is the requested size either way.
    if (window->sdl && SDL_GetWindowBordersSize(window->sdl, &t, &l, &bottom, &right) == 0) {
        left = l;
        top = t;
    }
    return true;
}

int32_t ShowCursor(bool show) {
    cursorCount += show ? 1 : -1;
    if (Backend::VideoStarted())
        SDL_ShowCursor(cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount;
}

intptr_t DefWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) {
    return 0;
}

void ReleaseWindows() {
    if (mainWindow.sdl)
        SDL_DestroyWindow(mainWindow.sdl);
    mainWindow = NativeWindow{};
    classes.fill(RegisteredClass{});
    cursorCount = 0;
}

} // namespace platform
