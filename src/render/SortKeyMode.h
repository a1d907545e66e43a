#pragma once

#include <cstdint>

// Which depth key RenderList::WorldToCamera writes for the sort.
enum SortKey : int32_t {
    SORT_KEY_NEAREST = 0,  // smallest camera-space z of the three corners
    SORT_KEY_FARTHEST = 1, // largest z
    SORT_KEY_SUM = 2,      // z0 + z1 + z2: orders by mean depth
};

// Process-wide; SORT_KEY_SUM unless an application chooses otherwise. Any
// other value leaves the keys as they were.
extern int32_t SortKeyMode;
