#pragma once

#include <cstdint>

class Surface;

// The pixel rows a filler may write: a locked surface's memory seen with a
// given pixel size. width and height may be narrowed below the surface's
// (the depth-tested filler clips to the depth buffer as well).
struct RasterTarget {
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;

    // False, leaving the target empty, when the surface is not locked or its
    // rows are too short for pixels of this size (a depth changed after the
    // surface was made): a filler then draws nothing rather than overrun rows.
    bool Open(const Surface& surface, int32_t bytesPerPixel);
    uint8_t* Row(int32_t y) const { return pixels + int64_t(y) * pitch; }
};

// The row a skeleton shader writes, moved down one pitch per row.
struct RowCursor {
    RasterTarget target;
    uint8_t* row = nullptr;

    void SetRow(int32_t y) { row = target.Row(y); }
    void NextRow() { row += target.pitch; }
};
