#include "render/RenderList.h"

#include "model/Mesh.h"

#include <algorithm>

namespace {

RenderPolygon RecordOf(const MeshPolygon& polygon, const Vertex* vertexList) {
    RenderPolygon record;
    record.state = polygon.state;
    record.attr = polygon.attr;
    record.color = polygon.color;
    record.normal = polygon.normal;
    for (int k = 0; k < 3; ++k)
        record.vertices[k] = vertexList[polygon.indices[k]];
    record.material = polygon.material;
    return record;
}

} // namespace

RenderList::RenderList()
    : capacity(RENDER_LIST_GROWTH), order(new RenderPolygon*[RENDER_LIST_GROWTH]),
      polygons(new RenderPolygon[RENDER_LIST_GROWTH]) {
    PointOrderAtSlots();
}

void RenderList::PointOrderAtSlots() {
    for (int32_t i = 0; i < capacity; ++i)
        order[i] = &polygons[i];
}

RenderList::~RenderList() {
    delete[] polygons;
    delete[] order;
}

void RenderList::Grow() {
    int32_t grownCapacity = capacity + RENDER_LIST_GROWTH;
    RenderPolygon* grown = new RenderPolygon[grownCapacity];
    std::copy(polygons, polygons + capacity, grown);
    RenderPolygon** grownOrder = new RenderPolygon*[grownCapacity];
    delete[] polygons;
    delete[] order;
    polygons = grown;
    order = grownOrder;
    capacity = grownCapacity;
    PointOrderAtSlots();
}

void RenderList::Add(const RenderPolygon& record) {
    if (count >= capacity) {
        // The record may live in the array that growth frees.
        RenderPolygon copy = record;
        Grow();
        polygons[count++] = copy;
        return;
    }
    polygons[count++] = record;
}

void RenderList::InsertMesh(const Mesh& mesh) {
    if ((mesh.state & (MESH_ACTIVE | MESH_VISIBLE)) != (MESH_ACTIVE | MESH_VISIBLE) ||
        (mesh.state & MESH_CULLED))
        return;
    for (int32_t i = 0; i < mesh.polygonCount; ++i) {
        const MeshPolygon& polygon = mesh.polygons[i];
        if (!(polygon.state & POLY_SKIPPED))
            Add(RecordOf(polygon, mesh.transVertices));
    }
}

void RenderList::InsertPolygon(const MeshPolygon& polygon) {
    if (!(polygon.state & POLY_SKIPPED))
        Add(RecordOf(polygon, polygon.vertexList));
}
