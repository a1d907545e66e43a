#pragma once

// Scenes of the program end to end, in-process on the headless backend: the
// real assets, the whole pipeline, the frame as presented, and the
// reference frames it is compared with.
#include "PillowImage.h"
#include "ShellTestSupport.h"

#include "app/App.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Screenshot.h"
#include "raster/ZBuffer.h"
#include "scene/LightTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace scene_frames {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
inline const std::string kAssets = std::string(TARNWICK_SOURCE_DIR) + "/assets";

// The frame-rate text's corner: its digits differ from run to run.
inline bool InTextCorner(int x, int y) {
    return x < 320 && y < 40;
}

// The presented frame, unpacked to 0x00RRGGBB, row by row.
struct Frame {
    std::vector<uint32_t> rgb;

    static Frame Presented() {
        Frame frame;
        Surface& screen = Display::primary;
        if (!screen.Lock()) {
            screen.Unlock();
            return frame;
        }
        int32_t bytes = BytesPerPixel(false);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                uint32_t value = 0;
                std::memcpy(&value, screen.pixels + y * screen.pitch + x * bytes, size_t(bytes));
                int32_t r, g, b;
                UnpackColor(value, r, g, b);
                frame.rgb.push_back(uint32_t(r << 16 | g << 8 | b));
            }
        }
        screen.Unlock();
        return frame;
    }

    uint32_t At(int x, int y) const { return rgb[size_t(y * kWidth + x)]; }

    // Lit pixels outside the text corner.
    int CountLit() const {
        int lit = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                lit += !InTextCorner(x, y) && At(x, y) != 0;
        return lit;
    }

    // Bounding box of the lit pixels outside the text corner.
    struct Box {
        int left = kWidth, top = kHeight, right = -1, bottom = -1;
        double CentreX() const { return (left + right) / 2.0; }
        double CentreY() const { return (top + bottom) / 2.0; }
    };
    Box Lit(int fromX = 0, int toX = kWidth) const {
        Box box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = fromX; x < toX; ++x)
                if (!InTextCorner(x, y) && At(x, y) != 0) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }
};

// Runs the process in another folder while it lives: the sample reads its
// model and textures from the current folder.
class InFolder {
  public:
    explicit InFolder(const std::string& folder) {
        char here[4096];
        if (getcwd(here, sizeof here))
            previous = here;
        EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
    }
    ~InFolder() {
        if (!previous.empty()) {
            EXPECT_EQ(chdir(previous.c_str()), 0);
        }
    }

  private:
    std::string previous;
};

// A scene run in-process: the shell reset, no lights and no depth buffer
// before and after.
class SceneTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ClearLights();
        zBuffer.Destroy();
    }
    void TearDown() override {
        ClearLights();
        zBuffer.Destroy();
        ShellTest::TearDown();
    }

    // Starts the app at `depth` from `folder` to run `frames` frames.
    static void Start(App& app, int32_t depth, const std::string& folder, int32_t frames) {
        platform::Backend::Select(platform::BackendKind::Null, depth);
        app.options.frameLimit = frames;
        InFolder in(folder);
        ASSERT_TRUE(app.Init());
    }
    // Starts the app at `depth` from `folder` and runs `frames` frames.
    static void Run(App& app, int32_t depth, const std::string& folder, int32_t frames) {
        ASSERT_NO_FATAL_FAILURE(Start(app, depth, folder, frames));
        app.Run();
        ASSERT_EQ(app.framesRun, frames);
    }
};

// Compares the frame with the reference picture at `reference`, outside the
// text corner, or (with TARNWICK_UPDATE_REFERENCES set) writes the presented
// frame there instead. The reference frames are made this way and checked by
// eye; a commit that changes one says why.
inline void ExpectReferenceFrame(const Frame& frame, const std::string& reference) {
    if (std::getenv("TARNWICK_UPDATE_REFERENCES")) {
        ASSERT_TRUE(SaveScreenshot(Display::primary, reference.c_str()));
        return;
    }
    PillowImage expected = PillowImage::Read(reference);
    ASSERT_EQ(expected.width, kWidth) << reference;
    ASSERT_EQ(expected.height, kHeight);
    int differences = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int* e = &expected.rgb[size_t(y * kWidth + x) * 3];
            uint32_t want = uint32_t(e[0] << 16 | e[1] << 8 | e[2]);
            if (!InTextCorner(x, y) && frame.At(x, y) != want && ++differences <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                              << frame.At(x, y) << ", the reference has " << want;
        }
    }
    EXPECT_EQ(differences, 0) << reference;
}

} // namespace scene_frames
