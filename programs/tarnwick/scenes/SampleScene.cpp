/*
 * Shows one model through the software pipeline in one of two forms: the globe turned by the
 * arrow, comma and period keys, or a small model spinning in place and drawn twice side by side.
 * SetUp must run before the first Draw, since it creates the depth buffer, loads the model, fixes
 * the camera and adds the two lights. Each Draw goes through Render, which clears depth, fills the
 * render list through BuildRenderList and its stages, draws the list and prints the frame rate.
 * ReadToggles flips the switches that RunListStages and the list read on later frames.
 */
#include "scenes/SampleScene.h"

#include "app/App.h"
#include "app/FrameRateCounter.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "input/Keyboard.h"
#include "math/Matrix4.h"
#include "math/Scalar.h"
#include "raster/ZBuffer.h"
#include "render/DrawThreads.h"
#include "scene/LightTable.h"

namespace {

// Same size as the 800 x 600 viewport the camera gets in SetUp, so every screen pixel has a depth
// entry.
constexpr int32_t kDepthBufferWidth = 800;
constexpr int32_t kDepthBufferHeight = 600;
// Angle added per frame for each held rotation key, and per frame for the spinning form.
constexpr float kRotationStep = 0.05f;
constexpr int32_t kTextX = 10;
constexpr int32_t kTextY = 10;

// Pairs a key with the rotation builder it calls and a signed angle; opposite keys share an axis
// and differ only in sign.
struct RotationKey {
    uint8_t code;
    Matrix4 (*rotation)(float);
    float angle;
};

// Tested in this order, so keys held together rotate in this order.
const RotationKey kRotationKeys[] = {
    {platform::DIK_UP, Matrix4::RotationX, kRotationStep},
    {platform::DIK_DOWN, Matrix4::RotationX, -kRotationStep},
    {platform::DIK_LEFT, Matrix4::RotationY, kRotationStep},
    {platform::DIK_RIGHT, Matrix4::RotationY, -kRotationStep},
    {platform::DIK_COMMA, Matrix4::RotationZ, kRotationStep},
    {platform::DIK_PERIOD, Matrix4::RotationZ, -kRotationStep},
};

} // namespace

const char* SampleScene::DefaultModel(SceneKind kind) {
    // Matches the asset file the scene table lists for each form.
    return kind == SceneKind::Spin ? "test.myf" : "earth.myf";
}

SampleScene::SampleScene(SceneKind form, const char* file)
    : kind(form), modelFile(file ? file : DefaultModel(form)) {}

void SampleScene::SetUp(App&) {
    zBuffer.Create(kDepthBufferWidth, kDepthBufferHeight);
    model.Load(modelFile);
    model.ComputeNormals();
    model.ComputeRadii();
    // Camera placed at (0, 0, -4) with an 800 x 600 viewport, the same size as the depth buffer.
    camera.SetEuler(Vector4{0, 0, -4, 1}, 0, 0, 0, 1.0f, 10.0f, kHalfPi, 800.0f, 600.0f, 3.0f);
    camera.BuildMatrices();
    NewLight()->SetAmbient(Color{255, 255, 255, 255});
    NewLight()->SetInfinite(Color{0, 0, 0, 255}, Color{255, 255, 255, 255}, Vector4{-1, -1, 1, 1});
}

void SampleScene::ReadToggles() {
    if (Keyboard::IsDown(platform::DIK_W)) {
        model.materials[0].wireframe = !model.materials[0].wireframe;
    }
    if (Keyboard::IsDown(platform::DIK_B)) {
        backfaceRemoval = !backfaceRemoval;
    }
    if (Keyboard::IsDown(platform::DIK_S)) {
        depthSort = !depthSort;
    }
    // Edge test: the switch flips only when P is down now and was up on the previous call, which
    // perspectiveKeyHeld records.
    const bool perspectiveKey = Keyboard::IsDown(platform::DIK_P);
    if (perspectiveKey && !perspectiveKeyHeld)
        renderList.perspectiveTexturing = !renderList.perspectiveTexturing;
    perspectiveKeyHeld = perspectiveKey;
}

void SampleScene::Draw(App& app) {
    Render(Display::backBuffer, app.frameRate);
}

void SampleScene::Render(Surface& target, FrameRateCounter& frameRate) {
    // The depth clear in bands of rows, one per drawing thread.
    DrawThreads::ForEachBand(zBuffer.height,
                             [](int32_t first, int32_t end) { zBuffer.ClearRows(first, end); });
    // The list is built only after the depth clear, because drawing it tests and writes depth.
    BuildRenderList();
    renderList.Draw(target);
    String text("fps ");
    text += frameRate.Update();
    target.DrawText(text, kTextX, kTextY, PackColor(0, 0, 255));
}

void SampleScene::BuildRenderList() {
    // The spinning form ignores the rotation keys.
    if (kind == SceneKind::Spin) {
        InsertSpinningCopies();
    } else {
        RotateByKeys();
        InsertModel();
    }
    RunListStages();
}

void SampleScene::RotateByKeys() {
    for (const RotationKey& key : kRotationKeys) {
        if (Keyboard::IsDown(key.code)) {
            // Rotates the local vertices, so turns add up from frame to frame; keys held together
            // apply in table order.
            model.Transform(key.rotation(key.angle), TRANSFORM_LOCAL_ONLY);
        }
    }
}

void SampleScene::InsertModel() {
    // Emptied first so the list holds only this frame's polygons.
    renderList.Reset();
    InsertCopyAt(0.0f);
}

// The model turns in place and is inserted twice, half a unit to either side
// of its own position, which it gets back afterwards.
void SampleScene::InsertSpinningCopies() {
    // worldPos.x goes x0, x0 - 0.5, x0 + 0.5, back to x0, putting the copies at x0 - 0.5 and x0 +
    // 0.5.
    model.Transform(Matrix4::RotationY(kRotationStep), TRANSFORM_LOCAL_ONLY);
    renderList.Reset();
    InsertCopyAt(-0.5f);
    InsertCopyAt(1.0f);
    model.worldPos.x -= 0.5f;
}

void SampleScene::InsertCopyAt(float offsetX) {
    // Each copy starts from a reset frame state, goes to world space from its local vertices, and
    // is culled against the camera before it joins the list.
    model.ResetFrameState();
    model.worldPos.x += offsetX;
    model.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    model.Cull(camera);
    renderList.InsertMesh(model);
}

// Backfaces go before lighting so hidden faces are not lit; sorting happens in camera space,
// before projection to screen pixels.
void SampleScene::RunListStages() {
    if (backfaceRemoval) {
        renderList.RemoveBackfaces(camera);
    }
    renderList.Light();
    renderList.WorldToCamera(camera);
    if (depthSort) {
        renderList.Sort(false);
    }
    renderList.CameraToScreen(camera);
}
