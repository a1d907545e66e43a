/*
 * Tests the application shell and, when TARNWICK_PROGRAM names the built program, the program
 * itself. The App tests drive start-up, the frame loop, input, window state and display loss
 * through the platform test hooks, with CountingScene recording which scene steps ran and
 * IdleScript acting at chosen idle waits. The program tests run the executable through the shell
 * in temporary folders and check exit codes, standard error, the screenshot file and game.log.
 */
#include "PillowImage.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "TempPath.h"

#include "app/App.h"
#include "app/Scene.h"
#include "display/PixelFormat.h"
#include "display/Screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

// A scene that counts its steps and marks each frame with a white square.
struct CountingScene : Scene {
    // Counters the tests compare; Reset zeroes them between cases that reuse one scene.
    int setUps = 0, toggles = 0, draws = 0;
    void SetUp(App&) override { ++setUps; }
    void Toggles(App&) override { ++toggles; }
    void Draw(App&) override {
        ++draws;
        // Fills a 4 x 4 square from (10, 20); the screenshot test expects (13, 23) lit and (14,
        // 24) black, so the right and bottom bounds are excluded.
        Display::backBuffer.FillRect(10, 20, 14, 24, PackColor(255, 255, 255));
    }
    void Reset() { setUps = toggles = draws = 0; }
};

// Counts the loop's idle waits and closes the window at the chosen one.
struct IdleScript {
    // Static because the hook is a plain function; SetUp zeroes them so no value leaks into the
    // next test. A target of 0 never matches, since waits is already 1 at the first comparison.
    static int waits, closeAt, restoreAt;
    static void OnWait() {
        ++waits;
        if (waits == restoreAt)
            platform::DisplayDevice::SimulateLoss(true, false);
        if (waits == closeAt)
            platform::PostMessage(Window::handle, platform::WM_CLOSE, 0, 0);
    }
};
int IdleScript::waits = 0;
int IdleScript::closeAt = 0;
int IdleScript::restoreAt = 0;

class AppTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        counting.Reset();
        IdleScript::waits = IdleScript::closeAt = IdleScript::restoreAt = 0;
        platform::SetIdleWaitHook(IdleScript::OnWait);
        options.scene = &counting;
    }

    CountingScene counting;
    AppOptions options;
};

TEST_F(AppTest, EachFailingStartUpStepShowsItsTextAndNoLaterStepRuns) {
    const char* window = "Failed to create game window.";
    const char* display = "Failed to initialize DirectDraw.";
    const char* input = "Failed to initialize DirectInput.";
    const char* sound = "Failed to initialize DirectSound.";
    const char* music = "Failed to initialize DirectMusic.";
    struct Case {
        platform::StartupStep step;
        const char* text;
    };
    // Listed in start-up order: window, display, input devices, sound, music. The two window steps
    // share one text and the three input steps another.
    const Case cases[] = {
        {platform::StartupStep::RegisterClass, window},
        {platform::StartupStep::CreateWindow, window},
        {platform::StartupStep::CreateDisplay, display},
        {platform::StartupStep::CreateInput, input},
        {platform::StartupStep::CreateKeyboard, input},
        {platform::StartupStep::CreateMouse, input},
        {platform::StartupStep::CreateSound, sound},
        {platform::StartupStep::CreateMusic, music},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh shell and zeroed scene counts, so only its own step fails.
        ResetShell();
        counting.Reset();
        platform::SetStartupFailure(c.step, true);
        App app(options);
        EXPECT_FALSE(app.Init());
        EXPECT_STREQ(platform::LastWarningText(), c.text);
        EXPECT_NE(app.exitCode, 0);
        // Each step's successor must not have run.
        switch (c.step) {
        case platform::StartupStep::RegisterClass:
            EXPECT_EQ(Window::handle, nullptr);
            break;
        case platform::StartupStep::CreateWindow:
            EXPECT_EQ(Display::device, nullptr);
            break;
        case platform::StartupStep::CreateDisplay:
            EXPECT_EQ(Input::dinput, nullptr);
            break;
        case platform::StartupStep::CreateInput:
            EXPECT_EQ(Keyboard::device, nullptr);
            break;
        case platform::StartupStep::CreateKeyboard:
            EXPECT_EQ(Mouse::device, nullptr);
            break;
        case platform::StartupStep::CreateMouse:
            EXPECT_EQ(SoundSystem::directSound, nullptr);
            break;
        case platform::StartupStep::CreateSound:
            EXPECT_EQ(MusicSystem::performance, nullptr);
            break;
        default:
            break;
        }
        EXPECT_EQ(counting.setUps, 0) << "the scene is never set up";
    }
}

TEST_F(AppTest, RunsTheRequestedFramesAndShowsTheLastOne) {
    if (!PillowImage::Available())
        GTEST_SKIP() << "Pillow is not installed";
    options.frameLimit = 3;
    App app(options);
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(counting.setUps, 1);
    app.Run();
    // One toggle and one draw per frame, and no more frames than frameLimit.
    EXPECT_EQ(app.framesRun, 3);
    EXPECT_EQ(counting.toggles, 3);
    EXPECT_EQ(counting.draws, 3);
    EXPECT_EQ(app.exitCode, 0);

    std::string path = UniqueTempPath(".png");
    ASSERT_TRUE(SaveScreenshot(Display::primary, path.c_str()));
    // Two points inside the square, one just past its far corner and the screen's last pixel; Read
    // returns three bytes per point in this order, so indices 0, 3, 6 and 9 are each point's red.
    PillowImage image = PillowImage::Read(path, {{10, 20}, {13, 23}, {14, 24}, {799, 599}});
    std::remove(path.c_str());
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    ASSERT_EQ(image.rgb.size(), 12u);
    EXPECT_EQ(image.rgb[0], 255) << "the scene's square was presented";
    EXPECT_EQ(image.rgb[3], 255);
    EXPECT_EQ(image.rgb[6], 0) << "the rest is cleared to black";
    EXPECT_EQ(image.rgb[9], 0);
}

TEST_F(AppTest, WithoutASceneFramesOnlyClearAndPresent) {
    // Default options carry no scene; the loop must still run its frames without one.
    AppOptions bare;
    bare.frameLimit = 2;
    App app(bare);
    ASSERT_TRUE(app.Init());
    app.Run();
    EXPECT_EQ(app.framesRun, 2);
    EXPECT_EQ(app.exitCode, 0);
}

TEST_F(AppTest, EscapeEndsTheRunAfterItsFrame) {
    // 0x80 is the pressed bit; the key is held before Run starts, so the first frame's input
    // already sees it.
    platform::ScriptedInput::keys[platform::DIK_ESCAPE] = 0x80;
    App app(options);
    ASSERT_TRUE(app.Init());
    app.Run();
    EXPECT_EQ(app.framesRun, 1);
    EXPECT_EQ(app.exitCode, 0);
}

TEST_F(AppTest, EscapeIsSeenEvenWhenTheKeyboardReadFails) {
    App app(options);
    ASSERT_TRUE(app.Init());
    // Every keyboard read in the run fails, so Keyboard::IsDown stays false below; the test
    // requires the loop to stop after one frame all the same.
    platform::ScriptedInput::FailReads(platform::DeviceKind::Keyboard, 1000,
                                       platform::DIERR_NOTACQUIRED);
    platform::ScriptedInput::keys[platform::DIK_ESCAPE] = 0x80;
    app.Run();
    EXPECT_FALSE(Keyboard::IsDown(platform::DIK_ESCAPE));
    EXPECT_EQ(app.framesRun, 1);
}

TEST_F(AppTest, NoFrameRunsWhileTheWindowIsInactiveAndTheLoopWaitsInstead) {
    struct Case {
        uint32_t message;
        uintptr_t wParam;
    };
    // A minimised window and a deactivated one must both stop frames.
    for (const Case& c : {Case{platform::WM_SIZE, platform::SIZE_MINIMIZED},
                          Case{platform::WM_ACTIVATE, platform::WA_INACTIVE}}) {
        ResetShell();
        // ResetShell runs between cases, so the hook and counters are set again here.
        platform::SetIdleWaitHook(IdleScript::OnWait);
        IdleScript::waits = 0;
        IdleScript::closeAt = 5;
        App app(options);
        ASSERT_TRUE(app.Init());
        // Posted before Run, so the window is inactive from the loop's first pass.
        platform::PostMessage(Window::handle, c.message, c.wParam, 0);
        app.Run();
        EXPECT_EQ(app.framesRun, 0);
        // The fifth wait posts WM_CLOSE, so exactly five waits happen and no frame.
        EXPECT_EQ(IdleScript::waits, 5) << "every idle pass waits for messages";
        EXPECT_EQ(app.exitCode, 0) << "closing the window quits with 0";
    }
}

TEST_F(AppTest, ALostDisplayWaitsForMessagesUntilItCanBeRestored) {
    options.frameLimit = 2;
    App app(options);
    ASSERT_TRUE(app.Init());
    // The loss starts before the first frame; restores keep failing until the fourth wait changes
    // the simulated loss.
    platform::DisplayDevice::SimulateLoss(true, true);
    IdleScript::restoreAt = 4;
    app.Run();
    EXPECT_EQ(IdleScript::waits, 4) << "one wait per failed restore, no tight loop";
    EXPECT_EQ(app.framesRun, 2) << "frames run again once the display is restored";
}

TEST_F(AppTest, CanRenderNeedsAnActiveWindowAndBothSurfaces) {
    App app(options);
    ASSERT_TRUE(app.Init());
    Window::active = false;
    EXPECT_FALSE(App::CanRender());
    Window::active = true;
    EXPECT_TRUE(App::CanRender());
    // Losing the primary surface alone is enough to stop rendering in an active window.
    Display::primary.Destroy();
    EXPECT_FALSE(App::CanRender());
}

#ifdef TARNWICK_PROGRAM
// The program itself: exit codes, the screenshot file, the log. It runs in
// `folder` when one is given, with its standard error in `errors`.
int RunProgram(const std::string& arguments, const std::string& folder = "",
               std::string* errors = nullptr) {
    // A fresh temporary folder per call holds the captured standard error.
    TempDir captured;
    std::string errorFile = captured.File("stderr");
    // Standard output is discarded; standard error goes to the file, read back only when errors is
    // given.
    std::string command =
        std::string(TARNWICK_PROGRAM) + " " + arguments + " >/dev/null 2>'" + errorFile + "'";
    // The cd runs first so the program starts in folder and its relative paths, such as the log
    // and a screenshot, resolve there.
    if (!folder.empty())
        command = "cd '" + folder + "' && " + command;
    int status = std::system(command.c_str());
    if (errors) {
        std::ifstream in(errorFile);
        errors->assign(std::istreambuf_iterator<char>(in), {});
    }
    // -1 for a run that did not exit normally, for example one killed by a signal, so it never
    // matches an expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only a run that starts opens game.log: the usage text and a command line
// that cannot be understood neither create it nor truncate an earlier one.
TEST(ProgramTest, OnlyARunThatStartsWritesTheLog) {
    // A started run's log begins with this banner.
    const std::string banner = "\n******************************* App start";
    struct Case {
        const char* arguments;
        int exitCode;
        bool starts;
    } cases[] = {
        {"--help", 0, false},
        {"--bogus", 2, false},
        {"--headless --frames 0", 2, false},
        {"--headless --frames 1 --screenshot nowhere/frame.png", 2, false},
        {"--headless --frames 1", 0, true},
    };
    // Each case runs twice: in an empty folder, to see whether the log appears, and over an
    // earlier log, to see whether it is replaced or left byte for byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TempDir empty;
        EXPECT_EQ(RunProgram(c.arguments, empty.path.string()), c.exitCode);
        EXPECT_EQ(std::filesystem::exists(empty.File("game.log")), c.starts);

        TempDir earlier;
        std::ofstream(earlier.File("game.log")) << "the last run's log\n";
        EXPECT_EQ(RunProgram(c.arguments, earlier.path.string()), c.exitCode);
        std::string log = ReadText(earlier.File("game.log"));
        if (c.starts) {
            // rfind from position 0 matches only at the start, so the earlier run's text must be
            // gone.
            EXPECT_EQ(log.rfind(banner, 0), 0u) << log;
        } else {
            EXPECT_EQ(log, "the last run's log\n");
        }
    }
}

// A screenshot that could never be written stops the program before its
// first frame (no run starts, so no log either), with the reason.
TEST(ProgramTest, UnwritableScreenshotNamesStopBeforeAnyFrame) {
    TempDir folder;
    // A folder named shots.png makes that screenshot name a folder rather than a file.
    std::filesystem::create_directory(folder.File("shots.png"));
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"nowhere/frame.png", "that folder does not exist"},
        {"shots.png", "is a folder"},
        {"frame.jpg", "ending in .png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string errors;
        EXPECT_EQ(RunProgram(std::string("--headless --frames 50 --screenshot ") + c.name,
                             folder.path.string(), &errors),
                  2);
        // Standard error must carry both the reason and the name the user gave.
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.name), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists(folder.File("game.log"))) << "no frame was run";
    }
}

TEST(ProgramTest, BadArgumentsExitWithTwo) {
    // Missing or zero frame counts, a depth of 8, an unknown option or scene and a stray word all
    // exit with 2; --help alone exits with 0.
    for (const char* arguments :
         {"--frames", "--frames 0", "--depth 8 --headless", "--bogus", "--scene nowhere", "stray"})
        EXPECT_EQ(RunProgram(arguments), 2) << arguments;
    EXPECT_EQ(RunProgram("--help"), 0);
}

TEST(ProgramTest, HeadlessRunWritesAnEightHundredBySixHundredScreenshot) {
    if (!PillowImage::Available())
        GTEST_SKIP() << "Pillow is not installed";
    // Both colour depths must give the same 800 x 600 picture; one point is read only to get the
    // dimensions.
    for (const char* depth : {"16", "32"}) {
        std::string path = UniqueTempPath(std::string("_") + depth + ".png");
        ASSERT_EQ(RunProgram(std::string("--headless --frames 3 --depth ") + depth +
                             " --screenshot " + path),
                  0);
        PillowImage image = PillowImage::Read(path, {{0, 0}});
        std::remove(path.c_str());
        EXPECT_EQ(image.width, 800);
        EXPECT_EQ(image.height, 600);
    }
}

TEST(ProgramTest, VersionPrintsTheVersion) {
    std::string command = std::string(TARNWICK_PROGRAM) + " --version";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[128] = "";
    // Only the first line is read; it must be the program name, the version and a newline.
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_STREQ(line, "tarnwick " TARNWICK_VERSION "\n");
}

// Run from a folder without the scene's files, the program finds the build
// tree's assets next to itself, while the files the user names (a model, the
// screenshot) and the log stay where the user started it. A model that takes
// the place of the scene's own is read there with its textures: the card's
// texture is in the start folder only.
TEST(ProgramTest, RunFromAnotherFolderFindsTheAssetsAndKeepsTheScreenshotThere) {
    if (!PillowImage::Available())
        GTEST_SKIP() << "Pillow is not installed";
    TempDir fixtures;
    std::ofstream(fixtures.File("card.myf")) << "card\n"
                                                "m flat 255 255 255 0.3 0.8 0 'checker.png'\n"
                                                "v -1 1 0 0 0\nv 1 1 0 1 0\n"
                                                "v 1 -1 0 1 1\nv -1 -1 0 0 1\n"
                                                "p 3 0 0 1 3\np 3 0 1 2 3\n";
    const std::string models = std::string(TARNWICK_TEST_DATA) + "/models/";
    // Copied into the start folder as models/cube.stl, the name given with --model.
    const std::pair<std::string, std::string> cube = {"models/cube.stl",
                                                      models + "cube-binary.stl"};
    struct Case {
        std::string arguments;
        // Put in the start folder first: the name there, the file copied.
        std::vector<std::pair<std::string, std::string>> files;
        // Points of the frame the scene draws on (the text at the top left
        // is drawn whatever the scene finds).
        std::vector<std::pair<int, int>> drawn;
    };
    // The empty case uses the default scene and its own assets; the points are where each scene's
    // drawing is expected.
    const Case cases[] = {
        {"", {}, {{400, 300}}},
        {"--scene walk --model models/cube.stl", {cube}, {{400, 100}, {100, 300}, {400, 550}}},
        {"--model models/cube.stl", {cube}, {{400, 300}}},
        {"--no-fit --model card.myf",
         {{"card.myf", fixtures.File("card.myf")}, {"checker.png", models + "checker.png"}},
         {{300, 450}, {550, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TempDir elsewhere;
        for (const auto& [name, source] : c.files) {
            std::filesystem::create_directories(
                std::filesystem::path(elsewhere.File(name)).parent_path());
            std::filesystem::copy_file(source, elsewhere.File(name));
        }
        std::string errors;
        ASSERT_EQ(RunProgram("--headless --frames 2 --screenshot shot.png " + c.arguments,
                             elsewhere.path.string(), &errors),
                  0)
            << errors;
        // No warning at all on standard error, not merely a zero exit.
        EXPECT_EQ(errors, "");
        PillowImage image = PillowImage::Read(elsewhere.File("shot.png"), c.drawn);
        ASSERT_EQ(image.width, 800);
        // A point counts as drawn when any of its three channels is non-zero; rgb holds three
        // bytes per point in c.drawn order.
        for (size_t i = 0; i < c.drawn.size(); ++i)
            EXPECT_GT(image.rgb[3 * i] + image.rgb[3 * i + 1] + image.rgb[3 * i + 2], 0)
                << "nothing drawn at " << c.drawn[i].first << ", " << c.drawn[i].second;
        EXPECT_TRUE(std::filesystem::exists(elsewhere.File("game.log")))
            << "the log stays here too";
    }
}
#endif

} // namespace
