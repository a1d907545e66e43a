/*
 * Drains SDL's event queue and turns each event into either a window message posted to the main
 * window or a note in the input state that the keyboard and mouse reads collect later. Window
 * events belonging to any other window are dropped. Render target and device resets are passed on
 * to DisplayDevice. Nothing is polled until video has started.
 */
#include "platform/DisplayDevice.h"
#include "platform/MessageQueue.h"
#include "platform/NativeWindow.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

namespace platform::sdl {

namespace {

// Maps minimize, restore, maximize, focus and close onto WM_SIZE, WM_ACTIVATE and WM_CLOSE; every
// other window event, such as a move or resize, posts nothing.
void TranslateWindowEvent(const SDL_WindowEvent& event) {
    // Only the main window's events count.
    WindowHandle window = MainWindow();
    // A missing main window, or one with no SDL window, has no ID to compare with, so the event is
    // dropped before SDL_GetWindowID is reached.
    if (!window || !window->system ||
        SDL_GetWindowID(static_cast<SDL_Window*>(window->system)) != event.windowID)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        PostMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        PostMessage(window, WM_SIZE, SIZE_RESTORED, 0);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        PostMessage(window, WM_SIZE, SIZE_MAXIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        PostMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        PostMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        PostMessage(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

void TranslateEvents() {
    // Without a started video subsystem the queue is left as it is rather than drained.
    if (!VideoStarted())
        return;
    SDL_Event event;
    // Every pending event is handled in one call, so motion and wheel notes add up over the whole
    // batch until ReadMouse clears them.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_QUIT:
            // An interrupt from the terminal closes the window like its close
            // button, so the program still ends through its own quit path.
            if (WindowHandle window = MainWindow())
                PostMessage(window, WM_CLOSE, 0, 0);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key-down and key-up share one path; the pressed state, not the event type, decides
            // the note.
            NoteKey(event.key.keysym.scancode, event.key.state == SDL_PRESSED);
            break;
        case SDL_MOUSEMOTION:
            NoteMotion(event.motion.xrel, event.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            NoteButton(event.button.button, event.button.state == SDL_PRESSED);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports y reversed, so the sign is turned back: y of 1 with FLIPPED
            // adds -1 notch.
            AddWheelNotches(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                            : event.wheel.y);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            DisplayDevice::NoteDeviceReset();
            break;
        default:
            break;
        }
    }
}

} // namespace platform::sdl
