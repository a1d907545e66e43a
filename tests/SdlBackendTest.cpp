/*
 * Checks that a started App opens an 800 x 600 window with a sound output device and that the
 * frame its scene draws can be read back from the SDL renderer, and that events pushed into SDL's
 * queue leave the shell as window messages, key states and mouse state. The input tests start
 * window, input, keyboard and mouse through StartInput and drain the messages made so far before
 * pushing their own events, so only those events are counted.
 */
#include "ShellTestSupport.h"

#include "app/App.h"
#include "display/PixelFormat.h"
#include "platform/AudioDevice.h"
#include "platform/ScanCodes.h"

#include <SDL.h>

#include <vector>

// The SDL backend run for real on SDL's dummy video and audio drivers, which
// need no display or sound card: window, renderer, streaming texture, sound
// output and the event pump, with events pushed into SDL's own queue.
namespace {

// Paints a white square so the frame read back from the renderer has something to find.
struct SquareScene : Scene {
    void Draw(App&) override {
        // The square covers x 10 ... 13 and y 20 ... 23: the probes below find 14 and 24 dark, so
        // the right and bottom arguments are not drawn.
        Display::backBuffer.FillRect(10, 20, 14, 24, PackColor(255, 255, 255));
    }
};

class SdlBackendTest : public SdlShellTest {
  protected:
    static SDL_Window* SdlWindow() {
        // The main window's system field holds its SDL window; null when no window exists.
        return platform::MainWindow() ? static_cast<SDL_Window*>(platform::MainWindow()->system)
                                      : nullptr;
    }

    // Takes every message the pump has made so far.
    static std::vector<platform::Message> DrainMessages() {
        std::vector<platform::Message> taken;
        platform::Message message;
        // Events pushed into SDL's queue reach the shell's key and mouse state during this
        // draining, before anything reads that state.
        while (platform::PeekMessage(message))
            taken.push_back(message);
        return taken;
    }

    static void PushWindowEvent(uint8_t kind, uint32_t windowId) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // The id must be the main window's for a message to result; the test later shows that id +
        // 1 gives none.
        event.window.windowID = windowId;
        event.window.event = kind;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void PushKey(SDL_Scancode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Type and state are both set, as SDL fills both for a real key event.
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

TEST_F(SdlBackendTest, TheAppStartsOnRealDevicesAndItsFrameReachesTheRenderer) {
    SquareScene square;
    AppOptions options;
    options.scene = &square;
    App app(options);
    // On failure the shell's last warning text says why start-up stopped.
    ASSERT_TRUE(app.Init()) << platform::LastWarningText();
    ASSERT_NE(SdlWindow(), nullptr);
    int width = 0, height = 0;
    SDL_GetWindowSize(SdlWindow(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(SoundSystem::directSound->Kind(), platform::AudioDevice::OUTPUT_DEVICE);

    DrainMessages(); // showing the window activates it
    // Runs one frame, which draws the square and presents it to the renderer.
    ASSERT_TRUE(app.Frame());

    SDL_Renderer* renderer = SDL_GetRenderer(SdlWindow());
    ASSERT_NE(renderer, nullptr);
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    const Probe probes[] = {
        {10, 20, 0xFFFFFF}, {13, 23, 0xFFFFFF}, {14, 23, 0}, {13, 24, 0}, {0, 0, 0}, {799, 599, 0},
    };
    for (const Probe& p : probes) {
        SDL_Rect pixel{p.x, p.y, 1, 1};
        uint32_t read = 0;
        // One pixel read as RGB888 into a 4-byte value with a pitch of 4; the top byte is not part
        // of the colour, hence the mask below.
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_RGB888, &read, 4), 0)
            << SDL_GetError();
        EXPECT_EQ(read & 0xFFFFFF, p.rgb) << p.x << "," << p.y;
    }
}

TEST_F(SdlBackendTest, WindowEventsBecomeTheMainWindowsMessages) {
    ASSERT_TRUE(StartInput());
    DrainMessages();
    const uint32_t id = SDL_GetWindowID(SdlWindow());
    struct Case {
        uint8_t event;
        uint32_t message;
        uintptr_t wParam;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, platform::WM_SIZE, platform::SIZE_MINIMIZED},
        {SDL_WINDOWEVENT_RESTORED, platform::WM_SIZE, platform::SIZE_RESTORED},
        {SDL_WINDOWEVENT_MAXIMIZED, platform::WM_SIZE, platform::SIZE_MAXIMIZED},
        {SDL_WINDOWEVENT_FOCUS_GAINED, platform::WM_ACTIVATE, platform::WA_ACTIVE},
        {SDL_WINDOWEVENT_FOCUS_LOST, platform::WM_ACTIVATE, platform::WA_INACTIVE},
        {SDL_WINDOWEVENT_CLOSE, platform::WM_CLOSE, 0},
    };
    for (const Case& c : cases) {
        PushWindowEvent(c.event, id);
        std::vector<platform::Message> messages = DrainMessages();
        // Each SDL event must become exactly one message, so a stray or doubled message fails
        // here.
        ASSERT_EQ(messages.size(), 1u) << int(c.event);
        EXPECT_EQ(messages[0].window, platform::MainWindow());
        EXPECT_EQ(messages[0].message, c.message) << int(c.event);
        EXPECT_EQ(messages[0].wParam, c.wParam) << int(c.event);
    }

    // Another window's events and events the shell has no message for are dropped.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, id + 1);
    // A move has no shell message, so this and the other window's close must both vanish.
    PushWindowEvent(SDL_WINDOWEVENT_MOVED, id);
    EXPECT_TRUE(DrainMessages().empty());

    // An interrupt from the terminal closes the window like its close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    std::vector<platform::Message> messages = DrainMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, platform::WM_CLOSE);
}

TEST_F(SdlBackendTest, KeyEventsSetTheKeyStatesThatKeyboardAndEscapeRead) {
    ASSERT_TRUE(StartInput());
    DrainMessages();
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    // Escape is pressed and released within one drain, so neither the polled state nor the
    // asynchronous state shows it afterwards.
    PushKey(SDL_SCANCODE_ESCAPE, false);
    DrainMessages();
    // Poll copies the keys as the drain left them into what IsDown reads.
    ASSERT_TRUE(Keyboard::Poll());
    EXPECT_TRUE(Keyboard::IsDown(platform::DIK_A));
    EXPECT_TRUE(Keyboard::IsDown(platform::DIK_LEFT));
    EXPECT_FALSE(Keyboard::IsDown(platform::DIK_ESCAPE));
    EXPECT_FALSE(Keyboard::IsDown(platform::DIK_B));
    EXPECT_FALSE(platform::AsyncKeyDown(platform::DIK_ESCAPE));

    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_A, false);
    DrainMessages();
    // Right after the drain, before any Poll, the asynchronous state already sees Escape.
    EXPECT_TRUE(platform::AsyncKeyDown(platform::DIK_ESCAPE));
    // The new Poll shows the release of A and the second press of Escape.
    ASSERT_TRUE(Keyboard::Poll());
    EXPECT_FALSE(Keyboard::IsDown(platform::DIK_A));
    EXPECT_TRUE(Keyboard::IsDown(platform::DIK_ESCAPE));
}

TEST_F(SdlBackendTest, MouseEventsBecomeMotionWheelAndButtonsOfOneRead) {
    ASSERT_TRUE(StartInput());
    DrainMessages();
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = 5;
    event.motion.yrel = -3;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    event.motion.xrel = 2;
    event.motion.yrel = 1;
    // Two motions, 5, -3 and 2, 1, must add up in one read to 7, -2.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 2;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    DrainMessages();

    platform::MouseState state;
    ASSERT_EQ(Mouse::device->GetDeviceState(sizeof state, &state), platform::DI_OK);
    EXPECT_EQ(state.x, 7);
    EXPECT_EQ(state.y, -2);
    // Two wheel steps read as two times kWheelDelta.
    EXPECT_EQ(state.z, 2 * platform::kWheelDelta);
    // Only index 1, the right button, was pressed.
    const uint8_t pressed[4] = {0, 0x80, 0, 0}; // left, right, middle, extra
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(state.buttons[i], pressed[i]) << i;

    // Motion and wheel are consumed by the read; the button stays down.
    ASSERT_EQ(Mouse::device->GetDeviceState(sizeof state, &state), platform::DI_OK);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);
    EXPECT_EQ(state.z, 0);
    EXPECT_EQ(state.buttons[1], 0x80);
}

} // namespace
