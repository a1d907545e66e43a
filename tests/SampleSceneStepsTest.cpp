// The sample's per-frame steps on their own, without the application around
// them: the rotation keys and the frame-rate text.
#include "SceneFixtures.h"

#include "app/App.h"
#include "app/FrameRateCounter.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "input/Keyboard.h"
#include "math/Matrix4.h"
#include "platform/Clock.h"
#include "platform/ScanCodes.h"
#include "raster/ZBuffer.h"
#include "scene/LightTable.h"
#include "scenes/SampleScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class SampleSceneSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        Clean();
        SelectPixelFormat(32); // lighting packs colours for the screen
    }
    void TearDown() override {
        Clean();
        platform::Clock::UseSystem();
    }
    static void Clean() {
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        ClearLights();
        zBuffer.Destroy();
    }
};

// A lopsided triangle in front of the camera, so that every rotation moves
// every corner and no two rotations agree.
void BuildModel(Mesh& model) {
    AddVertex(model, 0.3f, 0.8f, -0.2f);
    AddVertex(model, -0.7f, 0.1f, 0.4f);
    AddVertex(model, 0.5f, -0.6f, 0.9f);
    AddTriangle(model, 0, 1, 2);
    model.materials[0].SetFlat(Color(200, 200, 200, 255), 0.2f, 0.8f, 0, nullptr, false);
    model.ComputeNormals();
    model.ComputeRadii();
}

void ExpectNear(const Vector4& actual, const Vector4& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

struct Rotation {
    Matrix4 (*matrix)(float);
    float angle;
};

// Each key of the table turns the model's corners, vertex normals and face
// normal by its own row's matrix; keys held together act in the table's
// order; a key released turns nothing more.
TEST_F(SampleSceneSteps, RotationKeysTurnTheModelByTheirRowsInTableOrder) {
    const Rotation upX{Matrix4::RotationX, 0.05f}, downX{Matrix4::RotationX, -0.05f},
        leftY{Matrix4::RotationY, 0.05f}, rightY{Matrix4::RotationY, -0.05f},
        commaZ{Matrix4::RotationZ, 0.05f}, periodZ{Matrix4::RotationZ, -0.05f};
    struct Case {
        const char* what;
        std::vector<uint8_t> keys;
        std::vector<Rotation> rotations; // in the order they must act
    } cases[] = {
        {"up", {platform::DIK_UP}, {upX}},
        {"down", {platform::DIK_DOWN}, {downX}},
        {"left", {platform::DIK_LEFT}, {leftY}},
        {"right", {platform::DIK_RIGHT}, {rightY}},
        {"comma", {platform::DIK_COMMA}, {commaZ}},
        {"period", {platform::DIK_PERIOD}, {periodZ}},
        {"up and left", {platform::DIK_LEFT, platform::DIK_UP}, {upX, leftY}},
        {"period and down", {platform::DIK_PERIOD, platform::DIK_DOWN}, {downX, periodZ}},
        {"right, comma and up",
         {platform::DIK_COMMA, platform::DIK_RIGHT, platform::DIK_UP},
         {upX, rightY, commaZ}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleScene scene;
        scene.camera = SampleCamera();
        BuildModel(scene.model);
        std::vector<Vertex> before(scene.model.localVertices,
                                   scene.model.localVertices + scene.model.vertexCount);
        const Vector4 faceBefore = scene.model.polygons[0].normal;
        auto turned = [&](Vector4 v) {
            for (const Rotation& r : c.rotations)
                v = v * r.matrix(r.angle);
            return v;
        };

        for (uint8_t key : c.keys)
            Keyboard::keys[key] = 0x80;
        scene.BuildRenderList();
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        scene.BuildRenderList(); // released: no further turn

        for (size_t i = 0; i < before.size(); ++i) {
            ExpectNear(scene.model.localVertices[i].position, turned(before[i].position), "corner");
            ExpectNear(scene.model.localVertices[i].normal, turned(before[i].normal),
                       "vertex normal");
        }
        ExpectNear(scene.model.polygons[0].normal, turned(faceBefore), "face normal");
        // The order matters for these corners: the opposite order is far off.
        if (c.rotations.size() > 1) {
            Vector4 reversed = before[0].position;
            for (auto r = c.rotations.rbegin(); r != c.rotations.rend(); ++r)
                reversed = reversed * r->matrix(r->angle);
            Vector4 actual = scene.model.localVertices[0].position;
            EXPECT_GT(Fabs(actual.x - reversed.x) + Fabs(actual.y - reversed.y) +
                          Fabs(actual.z - reversed.z),
                      1e-4f);
        }
    }
}

// The frame-rate text, every pixel of it: "fps " and the rate as "%f" formats
// it, at (10, 10) in blue packed for the screen, over an unmasked frame.
class FrameRateText : public SampleSceneSteps, public ::testing::WithParamInterface<int32_t> {};

std::vector<uint8_t> Pixels(Surface& surface) {
    std::vector<uint8_t> bytes;
    if (surface.Lock())
        for (int32_t y = 0; y < surface.height; ++y)
            bytes.insert(bytes.end(), surface.pixels + y * surface.pitch,
                         surface.pixels + y * surface.pitch + surface.width * BytesPerPixel(false));
    surface.Unlock();
    return bytes;
}

TEST_P(FrameRateText, ShowsTheRateAsPrintfWritesItInBlueAtTenTen) {
    SelectPixelFormat(GetParam());
    const uint32_t blue = PackColor(0, 0, 255);
    struct Case {
        std::vector<uint32_t> frameTimes; // milliseconds; the last frame is drawn
        const char* text;
    } cases[] = {
        {{16}, "fps 62.500000"},
        {{16, 17, 17}, "fps 60.000000"},
        {{3}, "fps 333.333344"}, // the float's own digits
        {{0}, "fps inf"},        // a frame within one tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::Clock::Set(1000);
        App app;
        SampleScene scene(SceneKind::Globe, "no-such-model.myf"); // the text alone
        scene.SetUp(app);
        FrameRateCounter counter;
        Surface frame, expected;
        ASSERT_TRUE(frame.Create(200, 40, DDSCAPS_SYSTEMMEMORY, -1, false));
        ASSERT_TRUE(expected.Create(200, 40, DDSCAPS_SYSTEMMEMORY, -1, false));
        ASSERT_TRUE(frame.Clear(0));
        ASSERT_TRUE(expected.Clear(0));
        for (size_t i = 0; i + 1 < c.frameTimes.size(); ++i) {
            platform::Clock::Advance(c.frameTimes[i]);
            counter.Update();
        }
        platform::Clock::Advance(c.frameTimes.back());
        scene.Render(frame, counter);
        ASSERT_TRUE(expected.DrawText(String(c.text), 10, 10, blue));

        std::vector<uint8_t> drawn = Pixels(frame);
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(drawn == Pixels(expected)) << "not the text '" << c.text << "' at (10, 10)";
        // Every written pixel is the blue of the screen format, none before x 10 or y 10.
        const int32_t bytes = BytesPerPixel(false);
        int32_t ink = 0;
        for (int32_t y = 0; y < frame.height; ++y)
            for (int32_t x = 0; x < frame.width; ++x) {
                uint32_t value = 0;
                std::memcpy(&value, &drawn[size_t((y * frame.width + x) * bytes)], size_t(bytes));
                if (value == 0)
                    continue;
                ++ink;
                ASSERT_EQ(value, blue) << "(" << x << ", " << y << ")";
                ASSERT_GE(x, 10);
                ASSERT_GE(y, 10);
            }
        EXPECT_GT(ink, 20);
        Clean();
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, FrameRateText, ::testing::Values(15, 16, 24, 32));

} // namespace
