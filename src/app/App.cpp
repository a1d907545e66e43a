#include "app/App.h"

#include "app/Log.h"
#include "app/Window.h"
#include "audio/MusicSystem.h"
#include "audio/SoundSystem.h"
#include "core/String.h"
#include "display/Display.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/FailureHint.h"
#include "platform/InputDevice.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "platform/NativeWindow.h"
#include "render/DrawThreads.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTitle = "Sample app";
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int32_t kFullScreenBits = 16;
// While nothing can be drawn (minimised, inactive, lost display) the loop
// waits this long for a message instead of spinning a core on the queue.
constexpr int32_t kIdleWaitMilliseconds = 10;

// A line for the person at the terminal and the same line in the log.
void Tell(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    Log::Write(line);
}

// Music is off when the SoundFont cannot be loaded; say which file and how
// to name another, once per start.
void TellMissingSoundFont() {
    const char* soundFont = MusicSystem::MissingSoundFont();
    if (!soundFont)
        return;
    char line[512];
    std::snprintf(line, sizeof line,
                  "music is off: the SoundFont '%s' could not be loaded; "
                  "set TARNWICK_SOUNDFONT to another .sf2 file",
                  soundFont);
    Tell(line);
}

} // namespace

App::App(const AppOptions& options_) : options(options_) {
    Log::process.Open();
}

bool App::Fail(const char* text) {
    platform::ShowCursor(true);
    if (Window::handle)
        platform::ShowWindow(Window::handle, false);
    platform::WarningBeep();
    platform::ShowWarningBox(kTitle, text);
    if (platform::FailureHint()[0] != '\0')
        Tell(platform::FailureHint());
    exitCode = 1;
    return false;
}

bool App::Init() {
    platform::ClearFailureHint();
    platform::WindowClass windowClass;
    Window::FillClass(windowClass);
    if (!Window::RegisterClass(windowClass))
        return Fail("Failed to create game window.");
    if (!Window::Create(windowClass, kTitle, kWidth, kHeight, options.windowed))
        return Fail("Failed to create game window.");
    platform::ShowCursor(false);

    if (!Display::Init(kWidth, kHeight, kFullScreenBits, options.windowed))
        return Fail("Failed to initialize DirectDraw.");
    if (!Input::Init() || !Keyboard::Init() || !Mouse::Init())
        return Fail("Failed to initialize DirectInput.");
    std::srand(platform::Clock::Ticks());

    if (!SoundSystem::Init())
        return Fail("Failed to initialize DirectSound.");
    if (SoundSystem::directSound &&
        SoundSystem::directSound->Kind() == platform::AudioDevice::OUTPUT_SILENT)
        Log::Write("no sound card: sound plays on a silent output that keeps time");
    if (!MusicSystem::Init())
        return Fail("Failed to initialize DirectMusic.");
    TellMissingSoundFont();

    DrawThreads::Set(options.threads);
    if (options.scene)
        options.scene->SetUp(*this);
    return true;
}

void App::Run() {
    while (Window::PumpMessages()) {
        if (CanRender())
            Frame();
        else
            platform::WaitMessage(kIdleWaitMilliseconds);
    }
    OnExit();
}

bool App::Frame() {
    Keyboard::Poll();
    Mouse::Poll();
    if (options.scene)
        options.scene->Toggles(*this);
    // The clear in bands of rows, one per drawing thread: the same fill.
    Surface& back = Display::backBuffer;
    DrawThreads::ForEachBand(back.height, [&back](int32_t first, int32_t end) {
        back.FillRect(0, first, back.width, end, 0);
    });
    if (options.scene)
        options.scene->Draw(*this);
    Display::Present(DrawThreads::SplitRows);
    ++framesRun;

    // Escape is also read from the live key state, so it works even in a
    // frame whose keyboard read failed.
    bool escape =
        platform::AsyncKeyDown(platform::DIK_ESCAPE) || Keyboard::IsDown(platform::DIK_ESCAPE);
    bool enoughFrames = options.frameLimit > 0 && framesRun >= options.frameLimit;
    if (escape || enoughFrames)
        platform::PostMessage(Window::handle, platform::WM_DESTROY, 0, 0);
    return true;
}

void App::OnExit() {
    exitCode = int32_t(Window::lastWParam);
    platform::ShowCursor(true);
}

bool App::CanRender() {
    if (!Window::active)
        return false;
    if (!Display::backBuffer.IsValid() || !Display::primary.IsValid())
        return false;
    if (Display::IsLost() && !Display::Restore())
        return false;
    return true;
}
