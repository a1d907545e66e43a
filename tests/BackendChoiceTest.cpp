/*
 * Checks the backend choice an application makes through tarnwick.h. Headless runs get no system
 * window, a silent audio sink and a primary surface at the requested depth, and the window system
 * can be chosen again afterwards.
 */
#include "ShellTestSupport.h"

#include "platform/AudioDevice.h"
#include "tarnwick.h"

// The choice an application makes through the engine's own header, with no
// platform header in sight.
namespace {

using BackendChoiceTest = SdlShellTest;

TEST_F(BackendChoiceTest, HeadlessRunsKeepFramesInMemoryAtTheChosenDepth) {
    for (int32_t bits : {15, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        // Clears the shell between depths so each App::Init starts fresh.
        ResetShell();
        UseHeadless(bits);
        App app;
        ASSERT_TRUE(app.Init());
        ASSERT_NE(platform::MainWindow(), nullptr);
        EXPECT_EQ(platform::MainWindow()->system, nullptr) << "no system window";
        // 15-bit pixels are stored in 2 bytes; other depths round up to whole bytes, e.g. 24 → 3,
        // 32 → 4.
        EXPECT_EQ(Display::primary.ddSurface->bytesPerPixel, bits == 15 ? 2 : (bits + 7) / 8);
        EXPECT_EQ(SoundSystem::directSound->Kind(), platform::AudioDevice::OUTPUT_SILENT);
    }
}

TEST_F(BackendChoiceTest, TheWindowSystemCanBeChosenAgainAfterHeadless) {
    UseHeadless();
    UseWindowSystem();
    App app;
    // On failure, shows the last platform warning text.
    ASSERT_TRUE(app.Init()) << platform::LastWarningText();
    ASSERT_NE(platform::MainWindow(), nullptr);
    EXPECT_NE(platform::MainWindow()->system, nullptr) << "an SDL window";
}

} // namespace
