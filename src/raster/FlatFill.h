#pragma once

#include "raster/RowBand.h"

#include <cstdint>

class Surface;

// Single-colour triangles in floating point, for untextured pure and flat
// materials. The surface must be locked; the colour is packed in the screen
// format (2-byte pixels keep its low 16 bits, 3-byte pixels its low 24).
// Only the rows of `band` are written.
void DrawTriangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color,
                  Surface& surface, const RowBand& band = {});
// Apex (x0, y0) above the horizontal edge from (x1, y1) to (x2, y2).
void FillFlatBottom(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color,
                    Surface& surface, const RowBand& band = {});
// Horizontal edge from (x0, y0) to (x1, y1) above the apex (x2, y2).
void FillFlatTop(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color,
                 Surface& surface, const RowBand& band = {});
