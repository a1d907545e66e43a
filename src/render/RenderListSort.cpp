#include "render/RenderList.h"

#include <algorithm>
#include <cmath>

void RenderList::Sort(bool frontToBack) {
    for (int32_t i = 0; i < count; ++i)
        order[i] = &polygons[i];
    // NaN keys go last in either direction: a comparison that is not a strict
    // weak ordering would let the sort run outside the array.
    auto nanLast = [](float a, float b) { return !std::isnan(a) && std::isnan(b); };
    if (frontToBack)
        std::sort(order, order + count, [&](const RenderPolygon* a, const RenderPolygon* b) {
            return a->depth < b->depth || nanLast(a->depth, b->depth);
        });
    else
        std::sort(order, order + count, [&](const RenderPolygon* a, const RenderPolygon* b) {
            return a->depth > b->depth || nanLast(a->depth, b->depth);
        });
}
