/*
 * Keeps up to four registered window classes and a single main window in static storage. Every
 * handle handed out is the address of mainWindow, so IsWindow only compares that pointer and tests
 * the live flag. CreateWindow needs a registered class, starts backend video, lets the backend
 * make the window, and then copies the record into mainWindow. DestroyWindow and ReleaseWindows
 * reset the record, which makes stale handles fail IsWindow. The cursor count is shared
 * process-wide state.
 */
#include "platform/NativeWindow.h"

#include "platform/Backend.h"
#include "platform/MessageQueue.h"
#include "platform/StartupFaults.h"

#include <array>
#include <cstring>

namespace platform {

namespace {

// A slot is in use exactly when procedure is non-null; name holds up to 63 characters plus the
// terminator.
struct RegisteredClass {
    std::array<char, 64> name{};
    WindowProcedure procedure = nullptr;
};

std::array<RegisteredClass, 4> classes;
NativeWindow mainWindow;
int32_t cursorCount = 0;

// Only occupied slots are compared, so the empty names of free slots never match.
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
    // Names of 64 characters or more are refused, and so are duplicates: registering the same name
    // again fails even with a different procedure.
    if (windowClass.size != sizeof(WindowClass) || !windowClass.windowProc || !name ||
        name[0] == '\0' || std::strlen(name) >= RegisteredClass{}.name.size() || FindClass(name))
        return false;
    // Takes the first free slot; when all four are taken the registration fails.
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
    // Only one window can exist at a time: a second call while the main window is live returns
    // null.
    if (!windowClass || width <= 0 || height <= 0 || mainWindow.live)
        return nullptr;

    const BackendDriver& driver = Backend::Driver();
    if (!driver.startVideo())
        return nullptr;
    // The record is built locally and copied into mainWindow only after the backend succeeds, so a
    // failed createWindow leaves mainWindow not live.
    NativeWindow window{nullptr, windowClass->procedure, style, width, height, true};
    if (!driver.createWindow(window, title ? title : ""))
        return nullptr;
    mainWindow = window;
    // ShowWindow needs mainWindow.live, which the copy has just set, so the call must come after
    // the assignment.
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

bool DestroyWindow(WindowHandle window) {
    if (!IsWindow(window))
        return false;
    // WM_DESTROY is delivered while the window is still live, before the backend releases it and
    // the record is reset.
    window->procedure(window, WM_DESTROY, 0, 0);
    Backend::Driver().destroyWindow(*window);
    *window = NativeWindow{};
    return true;
}

bool ShowWindow(WindowHandle window, bool visible) {
    if (!IsWindow(window))
        return false;
    Backend::Driver().showWindow(*window, visible);
    if (!visible)
        return true;
    // A post that fails on a full queue is ignored; showing still counts as done.
    PostMessage(window, WM_SIZE, SIZE_RESTORED, 0);
    PostMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    return true;
}

bool GetWindowBorders(WindowHandle window, int32_t& left, int32_t& top) {
    left = top = 0;
    if (!IsWindow(window))
        return false;
    Backend::Driver().windowBorders(*window, left, top);
    return true;
}

// The count starts at 0, so the cursor starts shown. One hide makes it -1 and hidden; after two
// hides, two shows are needed before the cursor appears.
int32_t ShowCursor(bool show) {
    cursorCount += show ? 1 : -1;
    Backend::Driver().showCursor(cursorCount >= 0);
    return cursorCount;
}

intptr_t DefWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) {
    return 0;
}

// Unlike DestroyWindow, no WM_DESTROY is sent here.
void ReleaseWindows() {
    if (mainWindow.live)
        Backend::Driver().destroyWindow(mainWindow);
    mainWindow = NativeWindow{};
    classes.fill(RegisteredClass{});
    cursorCount = 0;
}

} // namespace platform
