#pragma once

#include "raster/RowBand.h"
#include "raster/TexelRows.h"

#include <cstdint>

class Surface;

// Affine-textured triangles on the integer skeleton of the Gouraud filler.
// u and v run 0 ... 1 across the texture; every texel is modulated by the
// triangle's colour (packed in the screen format). The surface must be locked
// and the texture's texels must be in the screen format. Only the rows of
// `band` are written.

// One colour for the whole triangle.
void DrawTexturedTriangle(float x0, float y0, float u0, float v0, float x1, float y1, float u1,
                          float v1, float x2, float y2, float u2, float v2, uint32_t color,
                          Surface& surface, const TexelRows& texture, const RowBand& band = {});

// One colour per vertex, interpolated like the Gouraud filler's.
void DrawGouraudTexturedTriangle(float x0, float y0, uint32_t c0, float u0, float v0, float x1,
                                 float y1, uint32_t c1, float u1, float v1, float x2, float y2,
                                 uint32_t c2, float u2, float v2, Surface& surface,
                                 const TexelRows& texture, const RowBand& band = {});

// As DrawTexturedTriangle, with a depth test against zBuffer: a pixel is drawn
// (and its depth stored) only when its depth is strictly nearer than the
// entry's. Draws nothing while there is no depth buffer; clipped to the
// smaller of the surface and the depth buffer.
void DrawTexturedTriangleZ(float x0, float y0, float z0, float u0, float v0, float x1, float y1,
                           float z1, float u1, float v1, float x2, float y2, float z2, float u2,
                           float v2, uint32_t color, Surface& surface, const TexelRows& texture,
                           const RowBand& band = {});
