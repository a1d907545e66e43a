/*
 * Runs the sprites scene through the full App loop on the null backend and checks what reaches
 * Display::primary. The fixture switches the working directory to the assets folder for each test
 * and restores it afterwards, so the scene finds its files by relative path. One test compares the
 * 60th frame at 32 bits, pixel by pixel, with a stored GIF. The other runs five frames at each
 * depth, resetting the shell before each run.
 */
#include "ShellTestSupport.h"
#include "SpriteFixtures.h"

#include "app/App.h"
#include "app/Scene.h"
#include "display/Display.h"
#include "image/ImageFile.h"
#include "scenes/SceneTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Runs the demo in this process from the assets folder, as the program runs.
class SpriteDemoTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(std::string(TARNWICK_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        ShellTest::TearDown();
    }

    // Selects the backend at the requested depth before the scene and App are built. It returns
    // false if no scene named sprites exists, if Init fails, or if framesRun ends up different
    // from frameLimit.
    bool RunFrames(int32_t frames, int32_t depth) {
        platform::Backend::Select(platform::BackendKind::Null, depth);
        const SceneEntry* sprites = FindScene("sprites");
        if (!sprites)
            return false;
        std::unique_ptr<Scene> demo = sprites->make({});
        AppOptions options;
        options.scene = demo.get();
        options.frameLimit = frames;
        App app(options);
        if (!app.Init())
            return false;
        app.Run();
        return app.framesRun == frames;
    }

    std::filesystem::path previous;
};

// tests/data/sprites/demo-frame60.gif is the 60th frame as the program wrote
// it (see make-demo-reference there): coins, red collision boxes, the
// stretched row and both kinds of text.
TEST_F(SpriteDemoTest, SixtiethFrameMatchesTheReference) {
    ASSERT_TRUE(RunFrames(60, 32));
    ImageFile reference;
    ASSERT_TRUE(reference.Load(sprite_fixtures::Path("demo-frame60.gif").c_str()));
    ASSERT_EQ(reference.width, 800);
    ASSERT_EQ(reference.height, 600);
    ASSERT_EQ(reference.bitsPerPixel, 24);

    Surface& frame = Display::primary;
    ASSERT_TRUE(frame.Lock());
    int64_t differing = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            uint32_t shown;
            // At 32 bits each pixel is four bytes and pitch is the row length in bytes; only the
            // low 24 colour bits are compared.
            std::memcpy(&shown, frame.pixels + int64_t(y) * frame.pitch + x * 4, 4);
            const uint8_t* bgr = reference.data + (int64_t(y) * 800 + x) * 3;
            // The reference holds rows of 800 three-byte pixels with blue first and no padding.
            // They are packed into the 0x00RRGGBB layout read from the screen.
            uint32_t expected = bgr[0] | bgr[1] << 8 | uint32_t(bgr[2]) << 16;
            differing += (shown & 0xFFFFFF) != expected;
        }
    frame.Unlock();
    EXPECT_EQ(differing, 0);
}

TEST_F(SpriteDemoTest, RunsAtEveryDepthAndAgainAfterARestart) {
    for (int32_t depth : {15, 16, 24, 32}) {
        // ResetShell before each run gives every depth a fresh shell, which also tests starting a
        // new App after the previous one.
        ResetShell();
        EXPECT_TRUE(RunFrames(5, depth)) << depth;
    }
}

} // namespace
