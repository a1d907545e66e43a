#pragma once

#include "raster/RowBand.h"

#include <cstdint>

class Surface;

// Triangle with one colour per vertex (packed in the screen format),
// interpolated linearly in 16.16 fixed point on integer pixel coordinates.
// The surface must be locked; only the rows of `band` are written.
void DrawGouraudTriangle(float x0, float y0, uint32_t c0, float x1, float y1, uint32_t c1, float x2,
                         float y2, uint32_t c2, Surface& surface, const RowBand& band = {});
