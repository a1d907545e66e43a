/*
 * Fills a render list's arrays from meshes and single polygons, growing them in multiples of
 * RENDER_LIST_GROWTH. Growth copies the polygon records, reallocates the order and sort scratch
 * arrays, and points every order entry at its own slot again, so any earlier sort order is
 * discarded. Anything that writes polygons[count++] directly must first Reserve room for it, as
 * InsertMesh and InsertPolygon do.
 */
#include "render/RenderList.h"

#include "model/Mesh.h"

#include <algorithm>

namespace {

void CopyPolygon(const MeshPolygon& polygon, const Vertex* vertexList, RenderPolygon& record) {
    record.state = polygon.state;
    record.attr = polygon.attr;
    record.color = polygon.color;
    record.normal = polygon.normal;
    for (int k = 0; k < 3; ++k)
        record.vertices[k] = vertexList[polygon.indices[k]];
    record.material = polygon.material;
}

} // namespace

RenderList::RenderList()
    : capacity(RENDER_LIST_GROWTH), order(new RenderPolygon*[RENDER_LIST_GROWTH]),
      polygons(new RenderPolygon[RENDER_LIST_GROWTH]),
      sortEntries(new SortEntry[2 * RENDER_LIST_GROWTH]) {
    PointOrderAtSlots();
}

void RenderList::PointOrderAtSlots() {
    // Runs over the whole capacity, not just count, so unused slots also point at themselves.
    for (int32_t i = 0; i < capacity; ++i)
        order[i] = &polygons[i];
}

RenderList::~RenderList() {
    delete[] polygons;
    delete[] order;
    delete[] sortEntries;
}

void RenderList::Reserve(int64_t records) {
    if (records <= capacity)
        return;
    // The next multiple of the growth step that holds them, in one move.
    const int32_t grownCapacity =
        static_cast<int32_t>((records + RENDER_LIST_GROWTH - 1) / RENDER_LIST_GROWTH) *
        RENDER_LIST_GROWTH;
    RenderPolygon* grown = new RenderPolygon[grownCapacity];
    std::copy(polygons, polygons + capacity, grown);
    RenderPolygon** grownOrder = new RenderPolygon*[grownCapacity];
    delete[] polygons;
    delete[] order;
    // The old sort scratch is dropped, not copied, and reallocated with two entries per new slot.
    delete[] sortEntries;
    polygons = grown;
    order = grownOrder;
    sortEntries = new SortEntry[2 * static_cast<size_t>(grownCapacity)];
    capacity = grownCapacity;
    PointOrderAtSlots();
}

void RenderList::Add(const RenderPolygon& record) {
    if (count >= capacity) {
        // The record may live in the array that growth frees.
        RenderPolygon copy = record;
        Reserve(static_cast<int64_t>(capacity) + RENDER_LIST_GROWTH);
        polygons[count++] = copy;
        return;
    }
    polygons[count++] = record;
}

void RenderList::InsertMesh(const Mesh& mesh) {
    if ((mesh.state & (MESH_ACTIVE | MESH_VISIBLE)) != (MESH_ACTIVE | MESH_VISIBLE) ||
        (mesh.state & MESH_CULLED))
        return;
    // Room for the whole mesh at once: a first frame of a large model would
    // otherwise copy the list once per 64 polygons.
    Reserve(static_cast<int64_t>(count) + mesh.polygonCount);
    for (int32_t i = 0; i < mesh.polygonCount; ++i) {
        const MeshPolygon& polygon = mesh.polygons[i];
        // Skipped polygons take no slot, so count may end below the total that was reserved.
        if (!(polygon.state & POLY_SKIPPED))
            CopyPolygon(polygon, mesh.transVertices, polygons[count++]);
    }
}

void RenderList::InsertPolygon(const MeshPolygon& polygon) {
    if (polygon.state & POLY_SKIPPED)
        return;
    Reserve(static_cast<int64_t>(count) + 1);
    CopyPolygon(polygon, polygon.vertexList, polygons[count++]);
}
