#pragma once

#include <cstdint>
#include <limits>

// The rows a filler may write: first ... end - 1, further cut to the target.
// Drawing one frame in several bands, each with every triangle in the same
// order, gives the picture of one pass over all rows: a band only leaves out
// the rows of the others, it never changes how a row is computed.
struct RowBand {
    int32_t first = 0;
    int32_t end = std::numeric_limits<int32_t>::max();

    // Cuts the rows from ... to - 1 to the band; the range is empty
    // afterwards (from >= to) when they miss it.
    void Clip(int32_t& from, int32_t& to) const {
        if (from < first)
            from = first;
        if (to > end)
            to = end;
    }

    // True when a polygon whose corners lie between heights top and bottom
    // cannot write a row of the band, so a band can pass over the others'
    // polygons without their set-up. Every filler draws rows strictly within
    // a row of the corners (they round by truncation or by ceiling); a margin
    // of two rows leaves room for that.
    bool Misses(float top, float bottom) const {
        return bottom < static_cast<float>(first) - 2.0f || top > static_cast<float>(end) + 2.0f;
    }
};
