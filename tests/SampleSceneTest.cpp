// The sample application end to end, in-process on the headless backend: the
// real assets, the whole pipeline, the frame as presented.
#include "SceneFrames.h"
#include "TempDir.h"

#include "scenes/SampleScene.h"
#include "scenes/SceneTable.h"

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace scene_frames;

// The sample as the program runs it: the scene, and an App that runs it.
struct Sample {
    explicit Sample(SceneKind kind = SceneKind::Globe, const char* model = nullptr)
        : scene(kind, model) {
        app.options.scene = &scene;
    }
    SampleScene scene;
    App app;
};

class SampleSceneTest : public SceneTest {};

// The reference frames were made by this test with TARNWICK_UPDATE_REFERENCES=1
// and checked by eye; a commit that changes one says why.
std::string ReferencePath(int32_t depth) {
    return std::string(TARNWICK_TEST_DATA) + "/sample_first_frame_" + std::to_string(depth) +
           ".png";
}

TEST_F(SampleSceneTest, FirstFrameDrawsTheGlobeCentredAsInTheReferenceFrame) {
    if (!PillowImage::Available())
        GTEST_SKIP() << "Pillow is not installed";
    // One drawing thread, and two drawing the frame in bands: the same picture.
    const std::pair<int32_t, int32_t> runs[] = {{16, 1}, {16, 2}, {32, 1}, {32, 2}};
    for (const auto& [depth, threads] : runs) {
        SCOPED_TRACE(testing::Message() << depth << " bits, " << threads << " threads");
        ResetShell();
        ClearLights();
        Sample sample;
        sample.app.options.threads = threads;
        Run(sample.app, depth, kAssets, 1);
        Frame frame = Frame::Presented();

        Frame::Box globe = frame.Lit();
        EXPECT_NEAR(globe.CentreX(), 399.5, 1.5);
        EXPECT_NEAR(globe.CentreY(), 299.5, 1.5);
        EXPECT_NEAR(globe.right - globe.left, 552, 12) << "a sphere of radius 0.9, 4 units away";
        EXPECT_NEAR(globe.bottom - globe.top, globe.right - globe.left, 4) << "round";

        // Every thread count draws the picture one thread draws.
        if (threads == 1 || !std::getenv("TARNWICK_UPDATE_REFERENCES"))
            ExpectReferenceFrame(frame, ReferencePath(depth));
    }
}

TEST_F(SampleSceneTest, HeldToggleKeysFlipTheirSwitchOncePerFrame) {
    struct Case {
        uint8_t key;
        bool (*read)(const SampleScene&);
    };
    const Case cases[] = {
        {platform::DIK_B, [](const SampleScene& scene) { return scene.backfaceRemoval; }},
        {platform::DIK_S, [](const SampleScene& scene) { return scene.depthSort; }},
        {platform::DIK_W,
         [](const SampleScene& scene) { return !scene.model.materials[0].wireframe; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        ResetShell();
        ClearLights();
        platform::ScriptedInput::keys[c.key] = 0x80;
        Sample sample;
        Run(sample.app, 32, kAssets, 3);
        EXPECT_FALSE(c.read(sample.scene)) << "on, off, on, off";
    }
}

// P, unlike the sample's own keys, acts on its press: held for three frames
// it switches perspective texturing once; --perspective starts with it on.
TEST_F(SampleSceneTest, PSwitchesPerspectiveTexturingOncePerPress) {
    for (bool startOn : {false, true}) {
        SCOPED_TRACE(startOn);
        ResetShell();
        ClearLights();
        platform::ScriptedInput::keys[platform::DIK_P] = 0x80;
        std::unique_ptr<Scene> scene = FindScene("sample")->make({nullptr, startOn});
        const SampleScene& sample = static_cast<const SampleScene&>(*scene);
        EXPECT_EQ(sample.renderList.perspectiveTexturing, startOn);
        App app;
        app.options.scene = scene.get();
        Run(app, 32, kAssets, 3);
        EXPECT_NE(sample.renderList.perspectiveTexturing, startOn);
    }
}

TEST_F(SampleSceneTest, WireFrameDrawsTheGlobeAsLines) {
    Sample filled;
    Run(filled.app, 32, kAssets, 1);
    Frame solid = Frame::Presented();

    ResetShell();
    ClearLights();
    platform::ScriptedInput::keys[platform::DIK_W] = 0x80;
    Sample wired;
    Run(wired.app, 32, kAssets, 1);
    Frame lines = Frame::Presented();

    Frame::Box solidBox = solid.Lit(), lineBox = lines.Lit();
    EXPECT_NEAR(lineBox.left, solidBox.left, 3);
    EXPECT_NEAR(lineBox.right, solidBox.right, 3);
    EXPECT_NEAR(lineBox.top, solidBox.top, 3);
    EXPECT_NEAR(lineBox.bottom, solidBox.bottom, 3);
    EXPECT_LT(lines.CountLit(), solid.CountLit() / 3) << "edges only";
    EXPECT_TRUE(lines.At(400, 300) == 0 || lines.At(402, 302) == 0) << "open faces";
}

TEST_F(SampleSceneTest, SpinSceneDrawsTwoCopiesSideBySide) {
    const SceneEntry* spin = FindScene("spin");
    ASSERT_NE(spin, nullptr);
    std::unique_ptr<Scene> scene = spin->make({});
    App app;
    app.options.scene = scene.get();
    Run(app, 32, kAssets, 1);
    Frame frame = Frame::Presented();

    Frame::Box left = frame.Lit(0, 400), right = frame.Lit(400, kWidth);
    ASSERT_GE(left.right, 0) << "a copy left of the centre";
    ASSERT_GE(right.right, 0) << "a copy right of the centre";
    EXPECT_LT(left.right, 399) << "the copies do not meet";
    EXPECT_GT(right.left, 400);
    // World x -0.5 and +0.5 at depth 4 project to 399.5 -/+ 0.5 * 1198.5 / 4.
    EXPECT_NEAR(left.CentreX(), 249.7, 12);
    EXPECT_NEAR(right.CentreX(), 549.3, 12);
    EXPECT_NEAR(left.CentreY(), 299.5, 3);
    EXPECT_NEAR(right.CentreY(), 299.5, 3);
}

TEST_F(SampleSceneTest, ModelOptionShowsAnotherFileAndAMissingOneOnlyTheText) {
    TempDir folder;
    // The square of z = 0 facing away from the camera; only its second,
    // two-sided triangle (the upper left half on screen) survives back-face removal.
    std::ofstream(folder.File("square.plg")) << "square 4 2\n"
                                                "-1 -1 0  1 -1 0  1 1 0  -1 1 0\n"
                                                "0 3 0 1 2\n"
                                                "1 3 0 2 3\n";
    struct Case {
        const char* model;
        bool upperLeftLit;
    };
    for (const Case& c : {Case{"square.plg", true}, Case{"nowhere.myf", false}}) {
        SCOPED_TRACE(c.model);
        ResetShell();
        ClearLights();
        Sample sample(SceneKind::Globe, c.model);
        Run(sample.app, 16, folder.path.string(), 1);
        Frame frame = Frame::Presented();
        EXPECT_EQ(frame.At(300, 200) != 0, c.upperLeftLit);
        EXPECT_EQ(frame.At(500, 400), 0u) << "back face removed";
        if (!c.upperLeftLit) {
            EXPECT_EQ(frame.CountLit(), 0) << "nothing but the text";
        }
        Frame::Box text;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 320; ++x)
                if (frame.At(x, y) != 0)
                    text.left = std::min(text.left, x);
        EXPECT_GE(text.left, 10) << "the frame-rate text starts at x 10";
        EXPECT_LT(text.left, 20);
    }
}

// A corridor built around the camera (tests/data/corridor.plg): its side
// walls, floor and ceiling reach behind the eye and would be dropped whole
// without the cut at the near plane; the end wall lies 9 units ahead. With
// the sample's light, the left wall, the floor and the end wall are lit alike
// and the right wall and the ceiling get only the ambient light.
TEST_F(SampleSceneTest, ACorridorAroundTheCameraShowsEveryWallWhereItIs) {
    Sample corridor(SceneKind::Globe, TARNWICK_TEST_DATA "/corridor.plg");
    Run(corridor.app, 32, kAssets, 1);
    Frame frame = Frame::Presented();
    const uint32_t lit = frame.At(400, 300); // the end wall
    const uint32_t shaded = frame.At(790, 300);
    EXPECT_NE(lit, 0u);
    EXPECT_NE(shaded, 0u);
    EXPECT_NE(lit, shaded);
    struct Case {
        const char* where;
        int x, y;
        uint32_t colour;
    } cases[] = {
        {"left wall", 10, 300, lit},       {"right wall", 790, 300, shaded},
        {"floor", 400, 590, lit},          {"ceiling", 400, 50, shaded},
        {"end wall, left", 267, 300, lit}, {"end wall, right", 531, 300, lit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame.At(c.x, c.y), c.colour) << c.where;
    // The end wall spans x = -1 ... 1 at z = 9: columns 266 ... 533.
    EXPECT_EQ(frame.At(540, 300), shaded) << "the right wall beside the end wall";
}

} // namespace
