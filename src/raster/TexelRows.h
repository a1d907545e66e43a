#pragma once

#include <cstdint>

// A texture as the textured fillers read it: `height` row addresses, each row
// holding `width` texels in the screen format. Texel coordinates wrap with a
// mask of size - 1, exact for power-of-two sizes and never outside the rows.
struct TexelRows {
    const uint8_t* const* rows = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    // When the rows lie in one block, each `blockStride` bytes after the one
    // before (rows[i] == rows[0] + i * blockStride for every row), a texel
    // can be fetched by its offset from rows[0] instead of through the table:
    // the 32-bit fillers then fetch eight with one gather. 0 means the table
    // must be used; only TexelBlockStride's answer may be stored here.
    int32_t blockStride = 0;
};

// The distance between the rows when they form one block whose every texel,
// taken as 32 bits (the widest), lies within 2^31 bytes of rows[0] so that
// its offset fits a signed 32-bit lane; else 0. It reads the whole table:
// work it out once per texture and draw, not per triangle.
int32_t TexelBlockStride(const uint8_t* const* rows, int32_t width, int32_t height);
