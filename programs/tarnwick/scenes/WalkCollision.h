#pragma once

#include <vector>

class Mesh;

// What a walker bumps into, seen from above: upright faces of the world as
// segments on the floor plan and free-standing things as circles. The walker
// is a circle too; Resolve pushes it out of everything it overlaps, which
// also makes it slide along a wall it walks into at an angle.
class WalkCollision {
  public:
    struct Segment {
        float ax, az, bx, bz;
    };
    struct Circle {
        float x, z, radius;
    };
    std::vector<Segment> segments;
    std::vector<Circle> circles;

    // Every upright polygon of the mesh (at its world position) that reaches
    // into the height band from bodyLow to bodyHigh becomes a segment:
    // lintels above a doorway and floors do not block.
    void AddUprightFaces(const Mesh& mesh, float bodyLow, float bodyHigh);
    void AddCircle(float x, float z, float radius) { circles.push_back({x, z, radius}); }

    // Moves the walker at (x, z) with the given radius to the nearest place
    // where it overlaps nothing, as far as a few rounds of pushes get it.
    void Resolve(float& x, float& z, float radius) const;
};
