#pragma once

#include "app/Scene.h"
#include "core/String.h"
#include "model/Mesh.h"
#include "render/RenderList.h"
#include "scene/Camera.h"

class FrameRateCounter;
class Surface;

// The two forms of the sample: the globe turned by the user's keys, or two
// copies of a small model spinning side by side.
enum class SceneKind { Globe, Spin };

// The sample's scene: one model, a fixed camera, an ambient and a directional
// light, and the switches the B, S and W keys flip. Every frame pushes the
// model through the whole pipeline into the back buffer.
class SampleScene : public Scene {
  public:
    Mesh model;
    RenderList renderList;
    Camera camera;
    bool backfaceRemoval = true;
    bool depthSort = true;
    SceneKind kind = SceneKind::Globe;
    // The model file SetUp loads.
    String modelFile;

    // The model file each form loads when the user names none.
    static const char* DefaultModel(SceneKind kind);

    // `modelFile` null shows the form's own model.
    explicit SampleScene(SceneKind kind = SceneKind::Globe, const char* modelFile = nullptr);

    // Depth buffer, model, normals and radii, camera and the two lights. A
    // model that fails to load leaves a mesh no stage draws; the scene runs on.
    void SetUp(App& app) override;
    void Toggles(App&) override { ReadToggles(); }
    void Draw(App& app) override;

    // Flips the switches whose keys are held. Keys are tested every frame,
    // not on their edges, so a held key flips its switch once per frame.
    // P, an addition to the sample's keys, switches perspective-correct
    // texturing once per press.
    void ReadToggles();

    // The frame after the back buffer is cleared: depth clear, the render
    // list, its drawing into the target, and the frame-rate text.
    void Render(Surface& target, FrameRateCounter& frameRate);

    // The geometric part of a frame: the model's rotation, then the render
    // list filled, lit, sorted and projected to screen pixels.
    void BuildRenderList();

  private:
    bool perspectiveKeyHeld = false;

    void RotateByKeys();
    void InsertModel();
    void InsertSpinningCopies();
    void InsertCopyAt(float offsetX);
    void RunListStages();
};
