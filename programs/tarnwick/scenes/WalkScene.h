#pragma once

#include "app/Scene.h"
#include "app/Timer.h"
#include "model/Mesh.h"
#include "render/RenderList.h"
#include "scene/Camera.h"
#include "scenes/WalkCollision.h"
#include "scenes/WalkRoute.h"

#include <cstdint>

class FrameRateCounter;
class Surface;

// The walk-through (--scene walk): the rooms and corridors of walk.myf with
// the globe and the cube standing in them, seen by a free camera. The arrow
// keys or W/A/S/D walk and turn (A and D step sideways), the mouse looks
// around, P switches perspective-correct texturing. Walking goes by time and
// stops at walls, pillars and things. A scripted walk instead follows the
// fixed route, 1/30 s per frame, so that a frame number always shows the
// same place; a run with a frame limit (--frames N) walks it. Files are
// read from the current folder (assets/).
class WalkScene : public Scene {
  public:
    static constexpr float kFrameSeconds = 1.0f / 30;
    static constexpr float kEyeHeight = 1.5f;
    static constexpr float kWalkerRadius = 0.3f;
    static constexpr float kWalkSpeed = 3.0f;   // units per second
    static constexpr float kTurnSpeed = 2.0f;   // radians per second
    static constexpr float kMouseTurn = 0.004f; // radians per mouse count

    Mesh world, globe, cube;
    RenderList renderList;
    Camera camera;
    WalkCollision collision;
    WalkPose pose;
    bool scripted = false;
    int32_t framesDrawn = 0;

    explicit WalkScene(bool perspective = false);

    void SetUp(App& app) override;
    void Toggles(App&) override { ReadToggles(); }
    void Draw(App& app) override;

    // Depth buffer, the three models in their places, the lights, the
    // collision outline and the first pose. A missing file leaves its part
    // out; the scene runs on.
    void Start(bool scriptedWalk);
    // P switches perspective-correct texturing, once per press.
    void ReadToggles();
    // One frame: the pose moves on, then the scene is drawn into the target
    // with the frame-rate text.
    void Render(Surface& target, FrameRateCounter& frameRate);
    // Walks and turns by the held keys and the mouse for the given time.
    void MoveByInput(float seconds);

  private:
    Timer clock;
    bool perspectiveKeyHeld = false;

    void PlaceCamera();
    void Insert(Mesh& mesh);
};
