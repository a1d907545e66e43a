/*
 * Forwards the sample rows' scene steps to the App's sample scene; the globe and spin set-ups
 * differ only in the scene kind they pass.
 */
#include "app/SampleSceneSteps.h"

#include "app/App.h"
#include "display/Display.h"

namespace {

void SetUpSample(App& app, SceneKind kind) {
    // A model named in the options wins; without one the kind's default model is used.
    const char* model = app.options.model ? app.options.model : SampleScene::DefaultModel(kind);
    app.sampleScene.SetUp(kind, String(model));
    app.sampleScene.renderList.perspectiveTexturing = app.options.perspective;
}

} // namespace

void SetUpGlobeScene(App& app) {
    SetUpSample(app, SceneKind::Globe);
}

void SetUpSpinScene(App& app) {
    SetUpSample(app, SceneKind::Spin);
}

void ReadSampleToggles(App& app) {
    app.sampleScene.ReadToggles();
}

void DrawSampleScene(App& app) {
    app.sampleScene.Render(Display::backBuffer, app.frameRate);
}
