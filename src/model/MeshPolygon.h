#pragma once

#include "math/Vector4.h"
#include "model/Vertex.h"

#include <cstdint>

struct Material;

enum PolygonState : uint32_t { POLY_ACTIVE = 0x1, POLY_CLIPPED = 0x2, POLY_BACKFACE = 0x4 };
// Every stage passes over a polygon with either of these bits.
constexpr uint32_t POLY_SKIPPED = POLY_CLIPPED | POLY_BACKFACE;

enum PolygonAttr : uint32_t { POLY_TWO_SIDED = 0x1 };

// One triangle of a mesh. vertexList and material point into the owning
// mesh; the mesh keeps vertexList current when its vertex lists move.
struct MeshPolygon {
    uint32_t state = 0;
    uint32_t attr = 0;
    uint32_t color = 0;
    Vertex* vertexList = nullptr;
    int32_t indices[3] = {0, 0, 0};
    Vector4 normal{0, 0, 0, 1};
    Material* material = nullptr;

    // Unit normal of the corners in winding order: (V1 - V0) x (V2 - V0).
    void ComputeNormal();
};
