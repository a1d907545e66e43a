#pragma once

#include "core/String.h"
#include "scenes/SampleScene.h"
#include "scenes/SceneTable.h"

#include <cstdio>

class Mesh;

// The model viewer that `--model FILE` runs: the sample scene with the
// user's model centred and scaled to the globe's size, turned by dragging
// with the left mouse button and moved nearer or farther by the wheel, with
// the sample's keys and a line naming the file under the frame-rate text.
class ModelViewer : public SampleScene {
  public:
    explicit ModelViewer(const char* modelFile);

    void SetUp(App& app) override;
    void Toggles(App& app) override;
    void Draw(App& app) override;

    // "FILE: N triangles, M materials" ("1 material" for one), made at
    // set-up.
    String infoLine;
};

// The table row --model runs (not listed by --scene).
const SceneEntry& ModelViewerScene();

// Radius of the sphere a viewed model is scaled to: the sample's globe.
constexpr float VIEWER_MODEL_RADIUS = 0.9f;

// Moves and scales the model's vertices so that the bounding sphere of its
// polygons' corners (centred on their bounding box) is centred on the
// origin with the given radius; proportions are kept. False, changing
// nothing, when no polygon has any extent.
bool FitToSphere(Mesh& mesh, float radius);

// Loads the model once, before any window opens, to learn whether it can be
// shown: false, with "tarnwick: FILE: reason" written to `errors`, when it
// cannot. Warnings (a texture that cannot be loaded, polygons left out) are
// written there too, one line each.
bool CheckModelFile(const char* file, std::FILE* errors);
