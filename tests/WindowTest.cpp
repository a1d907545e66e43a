/*
 * Drives the static Window API through the ShellTest fixture: filling and registering the window
 * class, the window procedure's effect on Window::active, and the message pump's handling of quit.
 * PumpMessages returns false once it reaches a quit message and records the last wParam it saw in
 * Window::lastWParam, so tests read that field after pumping. Messages are posted to the platform
 * queue before the pump runs, and their order decides what the pump sees first. Creating a window
 * also resets the Mouse area, centre and speed.
 */
#include "ShellTestSupport.h"

#include "app/Window.h"
#include "core/String.h"
#include "input/Mouse.h"
#include "platform/MessageQueue.h"
#include "platform/NativeWindow.h"

namespace {

using WindowTest = ShellTest;

TEST_F(WindowTest, FillClassDescribesTheMainWindowClass) {
    platform::WindowClass windowClass;
    // Preset to a non-null value so the test proves FillClass clears the menu name rather than
    // leaving whatever was there.
    windowClass.menuName = "left over";
    EXPECT_TRUE(Window::FillClass(windowClass));
    EXPECT_EQ(windowClass.size, sizeof(platform::WindowClass));
    EXPECT_EQ(windowClass.style, 0x2Bu);
    EXPECT_EQ(windowClass.windowProc, &Window::WindowProc);
    EXPECT_STREQ(windowClass.className, "tclass");
    EXPECT_EQ(windowClass.menuName, nullptr);
    EXPECT_EQ(windowClass.background, platform::StockBrush::Black);
}

TEST_F(WindowTest, RegisteringTheSameClassTwiceFails) {
    platform::WindowClass windowClass;
    Window::FillClass(windowClass);
    EXPECT_TRUE(Window::RegisterClass(windowClass));
    // The class name is already registered by the first call, so the second registration must
    // fail.
    EXPECT_FALSE(Window::RegisterClass(windowClass));
}

TEST_F(WindowTest, WindowProcedureAnswersEachMessageAsItsTableSays) {
    struct Case {
        uint32_t message;
        uintptr_t wParam;
        bool activeBefore;
        bool activeAfter;
    };
    // Minimizing or hiding deactivates and restoring or maximizing activates; the final message is
    // not handled, so active must stay as it was.
    const Case cases[] = {
        {platform::WM_SIZE, platform::SIZE_MINIMIZED, true, false},
        {platform::WM_SIZE, platform::SIZE_MAXHIDE, true, false},
        {platform::WM_SIZE, platform::SIZE_RESTORED, false, true},
        {platform::WM_SIZE, platform::SIZE_MAXIMIZED, false, true},
        {platform::WM_ACTIVATE, platform::WA_INACTIVE, true, false},
        {platform::WM_ACTIVATE, platform::WA_ACTIVE, false, true},
        // Only the low word says whether the window is being deactivated.
        {platform::WM_ACTIVATE, 0x00010000, true, false},
        {platform::WM_ACTIVATE, 0x00010002, false, true},
        {0x0400, 0, true, true},
    };
    for (const Case& c : cases) {
        Window::active = c.activeBefore;
        EXPECT_EQ(Window::WindowProc(nullptr, c.message, c.wParam, 0), 0);
        EXPECT_EQ(Window::active, c.activeAfter) << "message " << c.message << " " << c.wParam;
    }
    platform::Message message;
    // Handling these messages must not post anything, so the queue stays empty.
    EXPECT_FALSE(platform::PeekMessage(message)) << "nothing above posts a message";
}

TEST_F(WindowTest, DestroyPostsQuitAndThePumpStopsWithItsWParam) {
    // Queue order becomes 7, quit (from WM_DESTROY, wParam 0), 9; the pump dispatches 7, stops at
    // the quit and leaves 9 queued.
    platform::PostMessage(nullptr, 0x0400, 7, 0);
    Window::WindowProc(nullptr, platform::WM_DESTROY, 0, 0);
    platform::PostMessage(nullptr, 0x0400, 9, 0);
    // Preset so the check below proves the pump overwrote it with the quit's 0.
    Window::lastWParam = 55;
    EXPECT_FALSE(Window::PumpMessages());
    EXPECT_EQ(Window::lastWParam, 0u) << "WM_QUIT's wParam is kept";
    // The message behind WM_QUIT waits for the next pump.
    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_EQ(Window::lastWParam, 9u);
}

TEST_F(WindowTest, QuitCarriesItsExitCode) {
    platform::PostQuitMessage(3);
    EXPECT_FALSE(Window::PumpMessages());
    EXPECT_EQ(Window::lastWParam, 3u);
}

TEST_F(WindowTest, CloseDestroysTheWindowAndEndsThePump) {
    platform::WindowHandle window = StartWindow(800, 600, true);
    ASSERT_NE(window, nullptr);
    // Closing leads to WM_DESTROY and therefore to a quit, so a single pump both destroys the
    // window and returns false.
    platform::PostMessage(window, platform::WM_CLOSE, 0, 0);
    EXPECT_FALSE(Window::PumpMessages());
    EXPECT_FALSE(platform::IsWindow(window));
}

TEST_F(WindowTest, ShowingTheWindowActivatesItOnlyOnceMessagesArePumped) {
    ASSERT_NE(StartWindow(800, 600, true), nullptr);
    // Activation arrives as a posted or sent message, so it takes effect only during the pump.
    EXPECT_FALSE(Window::active) << "a window never activated or sized is inactive";
    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_TRUE(Window::active);
}

TEST_F(WindowTest, CreateTellsTheMouseItsAreaAndCentre) {
    struct Case {
        int32_t width, height, x, y;
    };
    // With 801 x 601 the centre is still 400, 300 because the halving truncates.
    for (const Case& c : {Case{800, 600, 400, 300}, Case{801, 601, 400, 300}}) {
        ResetShell();
        // Set away from 1 so the test shows that creating the window resets the speed.
        Mouse::speed = 3.0f;
        ASSERT_NE(StartWindow(c.width, c.height, true), nullptr);
        EXPECT_EQ(Mouse::areaWidth, c.width);
        EXPECT_EQ(Mouse::areaHeight, c.height);
        EXPECT_EQ(Mouse::x, c.x);
        EXPECT_EQ(Mouse::y, c.y);
        EXPECT_EQ(Mouse::speed, 1.0f);
    }
}

TEST_F(WindowTest, FullScreenWindowHasNoBordersAndIsVisibleAtOnce) {
    Window::borderLeft = Window::borderTop = 0;
    ASSERT_NE(StartWindow(800, 600, false), nullptr);
    EXPECT_EQ(Window::borderLeft, 0);
    EXPECT_EQ(Window::borderTop, 0);
    // A full-screen window needs no separate show step: the first pump already finds it active.
    EXPECT_TRUE(Window::PumpMessages());
    EXPECT_TRUE(Window::active);
}

TEST_F(WindowTest, CreateFailsWithoutARegisteredClassOrWithABadSize) {
    platform::WindowClass windowClass;
    Window::FillClass(windowClass);
    // Nothing is registered yet in this test, so creation must fail before any size check.
    EXPECT_EQ(Window::Create(windowClass, "Sample app", 800, 600, true), nullptr);
    ASSERT_TRUE(Window::RegisterClass(windowClass));
    EXPECT_EQ(Window::Create(windowClass, "Sample app", 0, 600, true), nullptr);
    // A width of 0 and a negative height are each rejected on their own.
    EXPECT_EQ(Window::Create(windowClass, "Sample app", 800, -1, true), nullptr);
    EXPECT_NE(Window::Create(windowClass, "Sample app", 800, 600, true), nullptr);
}

} // namespace
