#pragma once

#include "render/RenderPolygon.h"

#include <cstdint>

// Cuts a camera-space triangle at the plane z = nearZ, keeping the part at
// or beyond it. Returns how many triangles that part is made of: 0 when the
// triangle lies wholly nearer than the plane (or has a NaN depth), 1 when it
// needs no cut or keeps one corner, 2 when it keeps two corners. The pieces
// keep the triangle's winding and everything but their vertices and lit
// colours; new corners lie exactly on the plane, with position, normal,
// texture coordinates and (for Gouraud materials) lit colour interpolated
// linearly along the cut edges. The depth key is left for the caller.
int32_t CutAtNearPlane(const RenderPolygon& triangle, float nearZ, RenderPolygon (&pieces)[2]);
