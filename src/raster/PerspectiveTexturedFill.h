#pragma once

#include "raster/RowBand.h"
#include "raster/TexelRows.h"

#include <cstdint>

class Surface;

// Perspective-correct twins of the three textured fillers: the same edges,
// spans, texel fetch, modulation and depth test, but u/z, v/z and 1/z are
// what varies linearly across the screen, so the texture stays put on a
// surface seen at an angle. The exact texel position is computed at the
// start of every span and every 16 pixels along it, with affine steps in
// between. Only the rows of the band are written. Every vertex needs its camera-space depth z > 0
// (a triangle with any other depth is not drawn).

// One colour for the whole triangle.
void DrawTexturedTrianglePerspective(float x0, float y0, float z0, float u0, float v0, float x1,
                                     float y1, float z1, float u1, float v1, float x2, float y2,
                                     float z2, float u2, float v2, uint32_t color, Surface& surface,
                                     const TexelRows& texture, const RowBand& band = {});

// One colour per vertex, interpolated like the Gouraud filler's.
void DrawGouraudTexturedTrianglePerspective(float x0, float y0, float z0, uint32_t c0, float u0,
                                            float v0, float x1, float y1, float z1, uint32_t c1,
                                            float u1, float v1, float x2, float y2, float z2,
                                            uint32_t c2, float u2, float v2, Surface& surface,
                                            const TexelRows& texture, const RowBand& band = {});

// With the depth test against zBuffer. The entries hold 1/z rather than z:
// PerspectiveDepthKey(z), which is smaller for nearer pixels as z is and
// exact along the span, so intersecting polygons meet along their true line.
void DrawTexturedTriangleZPerspective(float x0, float y0, float z0, float u0, float v0, float x1,
                                      float y1, float z1, float u1, float v1, float x2, float y2,
                                      float z2, float u2, float v2, uint32_t color,
                                      Surface& surface, const TexelRows& texture,
                                      const RowBand& band = {});

// The depth-buffer entry of a pixel at depth z: 0xFFFFFFFF - 2^24 / z,
// truncated (z below 1/256 counts as 1/256).
uint32_t PerspectiveDepthKey(float z);
