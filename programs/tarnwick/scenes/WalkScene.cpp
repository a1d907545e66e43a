#include "scenes/WalkScene.h"

#include "app/App.h"
#include "app/FrameRateCounter.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "math/Matrix4.h"
#include "math/Scalar.h"
#include "raster/ZBuffer.h"
#include "scene/LightTable.h"
#include "scene/Material.h"

#include <algorithm>
#include <cmath>

namespace {

// Near enough that a walker at a wall still sees the wall in front of it.
constexpr float kNearZ = 0.1f;
constexpr float kFarZ = 60.0f;
// The viewport's edges 45 degrees off the view axis.
constexpr float kViewDistance = 1.0f;
constexpr float kLongestPitch = 1.3f;
// A long stall (a window drag, a breakpoint) must not throw the walker
// through a wall: no frame walks for longer than this, and a walk moves in
// steps shorter than the walker's radius.
constexpr float kLongestFrame = 0.1f;
constexpr float kLongestStep = 0.1f;
// The part of the body that bumps into things; lintels are above it.
constexpr float kBodyLow = 0.2f;
constexpr float kBodyHigh = 1.8f;
constexpr float kCubeTurnSpeed = 0.6f; // radians per second

const Vector4 kGlobePlace{0, 0.9f, 14.5f, 1};
const Vector4 kCubePlace{1.8f, 0.25f, 0.5f, 1};

bool Held(uint8_t a, uint8_t b) {
    return Keyboard::IsDown(a) || Keyboard::IsDown(b);
}

// Loads a model and gets it ready to stand at `where`. Every polygon of the
// walk is depth-tested, which only the flat and pure textured fillers do, so
// Gouraud materials (the globe's) are drawn flat here.
void LoadProp(Mesh& mesh, const char* file, const Vector4& where) {
    mesh.Load(String(file));
    mesh.ComputeNormals();
    mesh.ComputeRadii();
    mesh.worldPos = where;
    for (Material& m : mesh.materials)
        if (m.shading == SHADE_GOURAUD)
            m.shading = SHADE_FLAT;
}

} // namespace

WalkScene::WalkScene(bool perspective) {
    renderList.perspectiveTexturing = perspective;
}

void WalkScene::SetUp(App& app) {
    Start(app.options.frameLimit > 0);
}

void WalkScene::Draw(App& app) {
    Render(Display::backBuffer, app.frameRate);
}

void WalkScene::Start(bool scriptedWalk) {
    scripted = scriptedWalk;
    framesDrawn = 0;
    zBuffer.Create(800, 600);
    LoadProp(world, "walk.myf", Vector4{0, 0, 0, 1});
    LoadProp(globe, "earth.myf", kGlobePlace);
    LoadProp(cube, "test.myf", kCubePlace);
    collision = WalkCollision{};
    collision.AddUprightFaces(world, kBodyLow, kBodyHigh);
    if (globe.state & MESH_ACTIVE)
        collision.AddCircle(kGlobePlace.x, kGlobePlace.z, globe.maxRadius);
    if (cube.state & MESH_ACTIVE)
        collision.AddCircle(kCubePlace.x, kCubePlace.z, cube.maxRadius);
    NewLight()->SetAmbient(Color{255, 255, 255, 255});
    NewLight()->SetInfinite(Color{0, 0, 0, 255}, Color{255, 255, 255, 255}, Vector4{-1, -1, 1, 1});
    pose = WalkRoute::At(0);
    clock.Restart();
}

void WalkScene::ReadToggles() {
    const bool held = Keyboard::IsDown(platform::DIK_P);
    if (held && !perspectiveKeyHeld)
        renderList.perspectiveTexturing = !renderList.perspectiveTexturing;
    perspectiveKeyHeld = held;
}

void WalkScene::MoveByInput(float seconds) {
    seconds = std::clamp(seconds, 0.0f, kLongestFrame);
    float forward = 0, sideways = 0;
    if (Held(platform::DIK_UP, platform::DIK_W))
        forward += 1;
    if (Held(platform::DIK_DOWN, platform::DIK_S))
        forward -= 1;
    if (Keyboard::IsDown(platform::DIK_D))
        sideways += 1;
    if (Keyboard::IsDown(platform::DIK_A))
        sideways -= 1;
    if (Keyboard::IsDown(platform::DIK_LEFT))
        pose.heading += kTurnSpeed * seconds;
    if (Keyboard::IsDown(platform::DIK_RIGHT))
        pose.heading -= kTurnSpeed * seconds;
    pose.heading -= kMouseTurn * float(Mouse::dx);
    pose.pitch =
        std::clamp(pose.pitch - kMouseTurn * float(Mouse::dy), -kLongestPitch, kLongestPitch);

    // Heading h looks along (-sin h, cos h) on the floor plan; right of it
    // is (cos h, sin h).
    const float s = std::sin(pose.heading), c = std::cos(pose.heading);
    const float dx = kWalkSpeed * seconds * (-s * forward + c * sideways);
    const float dz = kWalkSpeed * seconds * (c * forward + s * sideways);
    const int32_t steps = int32_t(std::ceil(std::hypot(dx, dz) / kLongestStep));
    for (int32_t i = 0; i < steps; ++i) {
        pose.x += dx / float(steps);
        pose.z += dz / float(steps);
        collision.Resolve(pose.x, pose.z, kWalkerRadius);
    }
}

void WalkScene::PlaceCamera() {
    camera.SetEuler(Vector4{pose.x, kEyeHeight, pose.z, 1}, pose.heading, pose.pitch, 0, kNearZ,
                    kFarZ, kHalfPi, 800.0f, 600.0f, kViewDistance);
    camera.BuildMatrices();
}

void WalkScene::Insert(Mesh& mesh) {
    mesh.ResetFrameState();
    mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    mesh.Cull(camera);
    renderList.InsertMesh(mesh);
}

void WalkScene::Render(Surface& target, FrameRateCounter& frameRate) {
    const float seconds = scripted ? kFrameSeconds : float(clock.Restart()) / 1000;
    if (scripted)
        pose = WalkRoute::At(float(framesDrawn) * kFrameSeconds);
    else
        MoveByInput(seconds);
    cube.Transform(Matrix4::RotationY(kCubeTurnSpeed * std::min(seconds, kLongestFrame)),
                   TRANSFORM_LOCAL_ONLY);
    PlaceCamera();

    zBuffer.Clear();
    renderList.Reset();
    Insert(world);
    Insert(globe);
    Insert(cube);
    renderList.RemoveBackfaces(camera);
    renderList.Light();
    renderList.WorldToCamera(camera);
    renderList.Sort(false);
    renderList.CameraToScreen(camera);
    renderList.Draw(target);
    ++framesDrawn;

    String text("fps ");
    text += frameRate.Update();
    target.DrawText(text, 10, 10, PackColor(0, 0, 255));
    target.DrawText(String(renderList.perspectiveTexturing ? "perspective (P)" : "affine (P)"), 10,
                    28, PackColor(0, 0, 255));
}
