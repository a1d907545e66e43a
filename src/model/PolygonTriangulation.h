#pragma once

#include <cstdint>
#include <vector>

// Splits one planar polygon, convex or not, into triangles that cover exactly
// its area, by clipping ears in the polygon's own plane. `points` holds x, y,
// z of each corner in order; `triangles` receives three corner numbers (into
// `points`) per triangle, each in the polygon's winding. Polygons with more
// corners than POLYGON_MAX_CLIPPED, and those with no area, are split as a
// fan from their first corner instead: clipping costs time cubic in the
// corners, and a hostile file must not stall the load.
constexpr int32_t POLYGON_MAX_CLIPPED = 64;

void TriangulatePolygon(const std::vector<float>& points, std::vector<int32_t>& triangles);
