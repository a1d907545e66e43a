#pragma once

#include "math/Vector4.h"
#include "model/Vertex.h"

#include <cstdint>
#include <type_traits>

struct Material;

// A self-contained triangle of the render list: its own copies of the three
// vertices, the face normal and the flags, so the stages change the list's
// copies and never the mesh.
struct RenderPolygon {
    uint32_t state = 0; // POLY_CLIPPED / POLY_BACKFACE: skipped by every stage
    uint32_t attr = 0;  // POLY_TWO_SIDED: never removed as a back face
    uint32_t color = 0;
    // Packed screen colours from lighting: [0] is the flat colour or vertex
    // 0's, [1] and [2] those of vertices 1 and 2 (Gouraud only).
    uint32_t litColors[3] = {0, 0, 0};
    Vector4 normal{0, 0, 0, 1};
    // World space after insertion, camera space after WorldToCamera, screen
    // pixels in x and y (camera z kept) after CameraToScreen.
    Vertex vertices[3];
    float depth = 0;
    Material* material = nullptr; // not owned
};

static_assert(std::is_trivially_copyable_v<RenderPolygon>);
