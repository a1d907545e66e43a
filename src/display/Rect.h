#pragma once

#include <cstdint>

// A device rectangle: right and bottom are exclusive, so (0, 0, w, h) covers
// a whole w x h surface.
struct Rect {
    int32_t left, top, right, bottom;
};
