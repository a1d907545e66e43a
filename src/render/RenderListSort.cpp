// Depth sort: a stable radix sort of the depth keys, which orders equal keys
// by slot (any order of equal keys is allowed) and cannot go wrong on NaN.
#include "render/RenderList.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// A float's bits turned so that unsigned order is numeric order: negative
// numbers have every bit flipped, positive ones only the sign. NaN, which
// has no place among numbers, sorts after everything in either direction.
uint32_t SortableKey(float depth, bool frontToBack) {
    if (std::isnan(depth))
        return UINT32_MAX;
    uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    // Far to near wants the largest depth first; UINT32_MAX stays for NaN.
    return frontToBack ? ascending : (UINT32_MAX - 1) - ascending;
}

} // namespace

void RenderList::Sort(bool frontToBack) {
    SortEntry* from = sortEntries;
    SortEntry* to = sortEntries + capacity;
    for (int32_t i = 0; i < count; ++i)
        from[i] = SortEntry{SortableKey(polygons[i].depth, frontToBack), i};
    // Four stable passes of eight bits each, lowest byte first.
    for (int shift = 0; shift < 32; shift += 8) {
        int32_t start[257] = {};
        for (int32_t i = 0; i < count; ++i)
            ++start[((from[i].key >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b)
            start[b + 1] += start[b];
        for (int32_t i = 0; i < count; ++i)
            to[start[(from[i].key >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    for (int32_t i = 0; i < count; ++i)
        order[i] = &polygons[from[i].slot];
}
