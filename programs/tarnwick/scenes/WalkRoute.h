#pragma once

#include <cstdint>

// Where the walker stands and looks: a point on the floor plan, the heading
// (0 looks along +z, a positive heading turns left) and the pitch (positive
// looks up), in radians.
struct WalkPose {
    float x = 0, z = 0, heading = 0, pitch = 0;
};

// The fixed walk a headless run takes: from the first room through the
// north corridor into the pillar hall, past the globe and on into the east
// room. A pose for every moment, so a frame number always shows the same
// place.
class WalkRoute {
  public:
    // The pose `seconds` into the walk; before its start the first pose,
    // after its end the last.
    static WalkPose At(float seconds);
    // How long the walk takes.
    static float Duration();
};
