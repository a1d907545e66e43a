// The walk-through: its collision, its route, walking by keys and mouse in
// time, and its frames end to end against reference frames.
#include "SceneFixtures.h"
#include "SceneFrames.h"

#include "math/Scalar.h"
#include "scenes/SceneTable.h"
#include "scenes/WalkCollision.h"
#include "scenes/WalkRoute.h"
#include "scenes/WalkScene.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace scene_frames;

TEST(WalkCollision, PushesTheWalkerOutToItsRadius) {
    WalkCollision walls;
    walls.segments.push_back({-1, 0, 1, 0}); // along x at z = 0
    walls.AddCircle(0, 5, 1);
    const float r = std::sqrt(0.5f) * 0.3f;
    struct Case {
        float x, z, wantX, wantZ;
    } cases[] = {
        {0.2f, 0.1f, 0.2f, 0.3f},   // straight out from the wall's face
        {0.2f, -0.1f, 0.2f, -0.3f}, // from its other side
        {1.1f, 0.1f, 1 + r, r},     // away from its end, along the diagonal
        {0.5f, 0.5f, 0.5f, 0.5f},   // clear of it: left alone
        {0, 4, 0, 5 - 1.3f},        // out of the circle to radius + 0.3
    };
    for (const Case& c : cases) {
        float x = c.x, z = c.z;
        walls.Resolve(x, z, 0.3f);
        EXPECT_NEAR(x, c.wantX, 1e-5) << c.x << ", " << c.z;
        EXPECT_NEAR(z, c.wantZ, 1e-5) << c.x << ", " << c.z;
    }
}

TEST(WalkCollision, OnlyUprightFacesWithinTheBodyBlock) {
    Mesh mesh;
    mesh.worldPos = Vector4(10, 0, 0, 1);
    const float quads[][4][3] = {
        {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},       // a wall along x
        {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}},       // a floor
        {{0, 2, 1}, {2, 2, 1}, {2, 2.6f, 1}, {0, 2.6f, 1}}, // a lintel above the body
    };
    for (const auto& quad : quads) {
        const int32_t first = mesh.vertexCount;
        for (const auto& p : quad)
            AddVertex(mesh, p[0], p[1], p[2]);
        AddTriangle(mesh, first, first + 1, first + 2);
        AddTriangle(mesh, first, first + 2, first + 3);
    }
    mesh.ComputeNormals();
    WalkCollision walls;
    walls.AddUprightFaces(mesh, 0.2f, 1.8f);
    ASSERT_EQ(walls.segments.size(), 2u); // the wall's two triangles
    for (const WalkCollision::Segment& s : walls.segments) {
        EXPECT_FLOAT_EQ(std::fmin(s.ax, s.bx), 10); // moved to the mesh's place
        EXPECT_FLOAT_EQ(std::fmax(s.ax, s.bx), 12);
        EXPECT_FLOAT_EQ(s.az, 0);
        EXPECT_FLOAT_EQ(s.bz, 0);
    }
}

TEST(WalkRoute, PosesBetweenWaypointsAreInterpolated) {
    struct Case {
        float seconds;
        WalkPose want;
    } cases[] = {
        {-1, {0, -3, 0, 0}},                                    // before the start
        {0, {0, -3, 0, 0}},                                     // the first room
        {2, {0, 0.2f, 0, 0}},                                   // half way to the doorway
        {5, {0, 4.1f, 0, 0}},                                   // in the doorway
        {12, {0.75f, 12.6f, -kHalfPi / 2, -0.075f}},            // turning east
        {WalkRoute::Duration() + 5, {10, 14, -2 * kHalfPi, 0}}, // stays at the end
    };
    for (const Case& c : cases) {
        const WalkPose p = WalkRoute::At(c.seconds);
        EXPECT_NEAR(p.x, c.want.x, 1e-5) << c.seconds;
        EXPECT_NEAR(p.z, c.want.z, 1e-5) << c.seconds;
        EXPECT_NEAR(p.heading, c.want.heading, 1e-5) << c.seconds;
        EXPECT_NEAR(p.pitch, c.want.pitch, 1e-5) << c.seconds;
    }
}

// The walk's world from assets/, with the keyboard and mouse under the
// test's control.
class WalkSceneTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        SelectPixelFormat(32);
        InFolder in(kAssets);
        walk.Start(false);
        ASSERT_TRUE(walk.world.state & MESH_ACTIVE);
    }
    // Holds the keys for `seconds`, in frames of `frame` seconds.
    void Walk(std::initializer_list<uint8_t> keys, float seconds, float frame) {
        for (uint8_t key : keys)
            Keyboard::keys[key] = 0x80;
        for (float t = 0; t + frame / 2 < seconds; t += frame)
            walk.MoveByInput(frame);
        for (uint8_t key : keys)
            Keyboard::keys[key] = 0;
    }
    WalkScene walk;
};

TEST_F(WalkSceneTest, WalkingGoesByTimeAndStopsAtWalls) {
    struct Case {
        const char* what;
        WalkPose from;
        std::initializer_list<uint8_t> keys;
        float seconds, wantX, wantZ;
    } cases[] = {
        {"3 units a second", {0, -3, 0, 0}, {platform::DIK_UP}, 0.5f, 0, -1.5f},
        {"W walks too", {0, -3, 0, 0}, {platform::DIK_W}, 0.5f, 0, -1.5f},
        {"S walks back", {0, 0, 0, 0}, {platform::DIK_S}, 0.5f, 0, -1.5f},
        {"D steps right", {0, -2, 0, 0}, {platform::DIK_D}, 1, 3, -2},
        {"heading a quarter turn left looks along -x",
         {0, -2, kHalfPi, 0},
         {platform::DIK_W},
         1,
         -3,
         -2},
        // The wall beside the doorway (z = 4) stops the walker 0.3 short.
        {"into a wall", {3, 0, 0, 0}, {platform::DIK_UP}, 3, 3, 3.7f},
        // The back wall at z = -4.
        {"backwards into a wall", {0, 0, 0, 0}, {platform::DIK_DOWN}, 3, 0, -3.7f},
        // Straight through the doorway (1.2 wide) and 9 units up the corridor.
        {"through the doorway", {0, 0, 0, 0}, {platform::DIK_UP}, 3, 0, 9},
        // Into the wall at 45 degrees: slides along it to the room's corner.
        {"sliding along a wall", {2.5f, 2, -kHalfPi / 2, 0}, {platform::DIK_UP}, 3, 3.7f, 3.7f},
    };
    for (const Case& c : cases) {
        for (float frame : {0.1f, 0.02f}) {
            SCOPED_TRACE(testing::Message() << c.what << ", frames of " << frame << " s");
            walk.pose = c.from;
            Walk(c.keys, c.seconds, frame);
            EXPECT_NEAR(walk.pose.x, c.wantX, 2e-3);
            EXPECT_NEAR(walk.pose.z, c.wantZ, 2e-3);
        }
    }
}

TEST_F(WalkSceneTest, ArrowsTurnAndTheMouseLooks) {
    Walk({platform::DIK_LEFT}, 0.5f, 0.1f);
    EXPECT_NEAR(walk.pose.heading, 1.0f, 1e-5); // 2 radians a second
    Walk({platform::DIK_RIGHT}, 0.25f, 0.05f);
    EXPECT_NEAR(walk.pose.heading, 0.5f, 1e-5);
    Mouse::dx = 100; // to the right: turns right
    Mouse::dy = -50; // up: looks up
    walk.MoveByInput(0.01f);
    EXPECT_NEAR(walk.pose.heading, 0.1f, 1e-5);
    EXPECT_NEAR(walk.pose.pitch, 0.2f, 1e-5);
    Mouse::dy = -1000; // never over the top
    walk.MoveByInput(0.01f);
    EXPECT_NEAR(walk.pose.pitch, 1.3f, 1e-5);
    Mouse::dx = Mouse::dy = 0;
}

TEST_F(WalkSceneTest, PSwitchesPerspectiveOncePerPress) {
    EXPECT_FALSE(walk.renderList.perspectiveTexturing);
    for (bool held : {true, true, true, false, true}) {
        Keyboard::keys[platform::DIK_P] = held ? 0x80 : 0;
        walk.ReadToggles();
    }
    EXPECT_FALSE(walk.renderList.perspectiveTexturing) << "on at the first press, off at the next";
    Keyboard::keys[platform::DIK_P] = 0;
}

std::string WalkReference(const char* name) {
    return std::string(TARNWICK_TEST_DATA) + "/walk_" + name + ".png";
}

// The scripted walk from start to end, affine and perspective-correct. No
// frame leaves a pixel undrawn: no holes where polygons reach behind the
// camera or far off the screen, no cracks where walls meet the floor, the
// ceiling or a doorway. The last column is left out: the fillers leave it to
// triangles with a flat top or bottom edge. At fixed poses the frame matches
// its reference frame: frame 1 stands in the first room, frame 151 (five
// seconds on) in the doorway to the corridor.
TEST_F(SceneTest, TheScriptedWalkMatchesItsReferenceFramesWithNoHoles) {
    if (!PillowImage::Available())
        GTEST_SKIP() << "Pillow is not installed";
    struct Reference {
        const char* name;
        int32_t frame;
        bool perspective;
    } references[] = {
        {"room", 1, false},
        {"room_perspective", 1, true},
        {"doorway_perspective", 151, true},
    };
    // Frame n shows the route (n - 1) / 30 s on; the last one its end.
    const int32_t routeFrames =
        int32_t(std::lround(WalkRoute::Duration() / WalkScene::kFrameSeconds)) + 1;
    for (bool perspective : {false, true}) {
        SCOPED_TRACE(perspective ? "perspective" : "affine");
        ResetShell();
        ClearLights();
        std::unique_ptr<Scene> walk = FindScene("walk")->make({nullptr, perspective});
        App app;
        app.options.scene = walk.get();
        ASSERT_NO_FATAL_FAILURE(Start(app, 32, kAssets, routeFrames));
        for (int32_t n = 1; n <= routeFrames; ++n) {
            app.Frame();
            Frame frame = Frame::Presented();
            int32_t holes = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x + 1 < kWidth; ++x)
                    holes += !InTextCorner(x, y) && frame.At(x, y) == 0;
            EXPECT_EQ(holes, 0) << "frame " << n;
            for (const Reference& r : references)
                if (r.frame == n && r.perspective == perspective)
                    ExpectReferenceFrame(frame, WalkReference(r.name));
        }
    }
}

} // namespace
