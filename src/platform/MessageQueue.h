#pragma once

#include "platform/Messages.h"

#include <cstdint>

namespace platform {

// The thread's message queue. It never allocates: it holds up to
// kMessageQueueCapacity messages, and posting to a full queue fails.
constexpr int32_t kMessageQueueCapacity = 256;

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Posts WM_QUIT with the exit code as its wParam.
bool PostQuitMessage(int32_t exitCode);
// Takes the oldest message, after turning waiting system events (window
// events, close button) into messages. Never blocks.
bool PeekMessage(Message& out);
// Hands the message to its window's procedure; 0 for a window that is gone.
intptr_t DispatchMessage(const Message& message);
// Blocks until a message may be waiting or the timeout has passed; used when
// nothing can be drawn, so an idle loop does not burn a core.
void WaitMessage(int32_t timeoutMilliseconds);
void ClearMessageQueue();

// Test seam: called instead of the backend's wait when a loop waits for
// messages, so a test can count the waits and post messages from them.
using IdleWaitHook = void (*)();
void SetIdleWaitHook(IdleWaitHook hook);

} // namespace platform
