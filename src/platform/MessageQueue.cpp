/*
 * Messages sit in a fixed ring buffer: head indexes the oldest message, count says how many
 * follow, and (head + count) % capacity is the next free slot. For example, head 250 with count 10
 * puts the next message at slot 4. PeekMessage lets the backend translate events before taking
 * one, and WaitMessage returns at once while anything is queued.
 */
#include "platform/MessageQueue.h"

#include "platform/Backend.h"
#include "platform/NativeWindow.h"

#include <array>

namespace platform {

namespace {
std::array<Message, kMessageQueueCapacity> ring;
int32_t head = 0;
int32_t count = 0;
IdleWaitHook idleWaitHook = nullptr;
} // namespace

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (count == kMessageQueueCapacity)
        return false;
    ring[size_t((head + count) % kMessageQueueCapacity)] = {window, message, wParam, lParam};
    ++count;
    return true;
}

bool PostQuitMessage(int32_t exitCode) {
    return PostMessage(nullptr, WM_QUIT, uintptr_t(uint32_t(exitCode)), 0);
}

bool PeekMessage(Message& out) {
    // Backend events become messages before the queue is checked, so a peek can return one that
    // arrived just now.
    Backend::Driver().translateEvents();
    if (count == 0)
        return false;
    out = ring[size_t(head)];
    head = (head + 1) % kMessageQueueCapacity;
    --count;
    return true;
}

intptr_t DispatchMessage(const Message& message) {
    WindowHandle window = message.window;
    // IsWindow accepts only the live main window, so a WM_QUIT (posted with no window) or a
    // message for a destroyed window returns 0 unhandled.
    if (!IsWindow(window))
        return 0;
    return window->procedure(window, message.message, message.wParam, message.lParam);
}

void WaitMessage(int32_t timeoutMilliseconds) {
    if (count != 0)
        return;
    if (idleWaitHook)
        idleWaitHook();
    else
        Backend::Driver().waitForEvent(timeoutMilliseconds);
}

// Resetting head as well as count discards every queued message.
void ClearMessageQueue() {
    head = count = 0;
}

void SetIdleWaitHook(IdleWaitHook hook) {
    idleWaitHook = hook;
}

} // namespace platform
