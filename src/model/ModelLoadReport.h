#pragma once

#include "core/String.h"

#include <cstdint>
#include <vector>

// What a model load tells a person: why it failed, what it left out, and
// what it could not use but worked around. Loaders fill it as they go.
struct ModelLoadReport {
    // Empty after a successful load; otherwise the reason it failed.
    String error;
    // One line each: a texture that could not be loaded, and so on.
    std::vector<String> warnings;
    // Polygons left out because they could not be drawn.
    int32_t outOfRangePolygons = 0; // a corner beyond the vertex list
    int32_t nonFinitePolygons = 0;  // a corner at a NaN or infinite coordinate
    int32_t degeneratePolygons = 0; // corners on one line or one point

    int32_t DroppedPolygons() const {
        return outOfRangePolygons + nonFinitePolygons + degeneratePolygons;
    }
};
