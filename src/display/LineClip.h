#pragma once

#include <cstdint>

// Clips the line (x0, y0)-(x1, y1) to the inclusive rectangle 0 … width − 1,
// 0 … height − 1 by region codes. Returns false when no part of the line is to
// be drawn; otherwise the points are moved onto the rectangle.
//
// The start point rounds its edge intersection (R: a negative quotient moves one
// step toward the line) and the end point truncates it (T), so a line clipped at
// its start can differ by one pixel from the same line drawn the other way.
// Corner regions try the horizontal edge first and fall back to the vertical one.
bool ClipLine(int32_t width, int32_t height, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1);
