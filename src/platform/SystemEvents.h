#pragma once

namespace platform {

// Turns the window system's pending events into messages for the main window
// (minimise/restore -> WM_SIZE, focus -> WM_ACTIVATE, close -> WM_CLOSE) and
// hands wheel motion and display resets to the devices that track them.
void TranslateSystemEvents();

} // namespace platform
