/*
 * Owns a mesh's storage: vertex and polygon lists that grow in steps of 64 records, 32 embedded
 * materials plus an overflow vector, and the textures those materials hold. A reserve call
 * replaces a list with a larger copy, and polygons pointing at the old local list are re-aimed at
 * the new one. ComputeNormals and ComputeRadii derive normals and the bounding sphere from the
 * local vertices, and ResetFrameState clears the per-frame bits.
 */
#include "model/Mesh.h"

#include "math/Scalar.h"
#include "math/Vector3.h"
#include "model/Texture.h"

#include <algorithm>

namespace {

// Next multiple of the growth step strictly above n.
int32_t GrownCapacity(int32_t n) {
    // Example: n = 65 gives 65 - 1 + 64 = 128, and n = 64 also gives 128, since an exact multiple
    // still steps up.
    return n - n % MESH_GROWTH + MESH_GROWTH;
}

// Copies only the first oldCapacity records and frees the old array, so the caller must pass the
// array's real size.
template <typename Record> Record* Regrow(Record* old, int32_t oldCapacity, int32_t capacity) {
    Record* grown = new Record[capacity];
    std::copy(old, old + oldCapacity, grown);
    delete[] old;
    return grown;
}

} // namespace

Mesh::Mesh()
    : vertexCapacity(MESH_GROWTH), localVertices(new Vertex[MESH_GROWTH]),
      transVertices(new Vertex[MESH_GROWTH]), polygonCapacity(MESH_GROWTH),
      polygons(new MeshPolygon[MESH_GROWTH]) {
    Reset();
}

Mesh::~Mesh() {
    FreeTextures();
    delete[] localVertices;
    delete[] transVertices;
    delete[] polygons;
}

void Mesh::FreeTextures() {
    for (int32_t i = 0; i < MaterialTotal(); ++i) {
        delete MaterialAt(i).texture;
        MaterialAt(i).texture = nullptr;
    }
}

int32_t Mesh::MaterialTotal() const {
    return materialCount + static_cast<int32_t>(moreMaterials.size());
}

Material& Mesh::MaterialAt(int32_t i) {
    // Indices 0 to 31 read the embedded array and later ones the vector, so index 35 reads
    // moreMaterials[3].
    return i < MESH_MAX_MATERIALS ? materials[i]
                                  : moreMaterials[static_cast<size_t>(i - MESH_MAX_MATERIALS)];
}

void Mesh::Reset() {
    FreeTextures();
    polygonCount = 0;
    vertexCount = 0;
    attr = 0;
    state = 0;
    maxRadius = 0;
    avgRadius = 0;
    id = 0;
    worldPos = Vector4(Vector3::Zero);
    materialCount = 0;
    moreMaterials.clear();
    name = "";
}

bool Mesh::ReserveVertices(int32_t n) {
    if (n <= vertexCapacity)
        return true;
    if (n > MESH_MAX_RECORDS)
        return false;
    int32_t capacity = GrownCapacity(n);
    Vertex* oldLocal = localVertices;
    localVertices = Regrow(localVertices, vertexCapacity, capacity);
    transVertices = Regrow(transVertices, vertexCapacity, capacity);
    vertexCapacity = capacity;
    // Polygons made before the move would otherwise point at freed memory.
    for (int32_t i = 0; i < polygonCapacity; ++i)
        if (polygons[i].vertexList == oldLocal)
            polygons[i].vertexList = localVertices;
    return true;
}

bool Mesh::ReservePolygons(int32_t n) {
    if (n <= polygonCapacity)
        return true;
    if (n > MESH_MAX_RECORDS)
        return false;
    int32_t capacity = GrownCapacity(n);
    polygons = Regrow(polygons, polygonCapacity, capacity);
    polygonCapacity = capacity;
    return true;
}

void Mesh::ComputeNormals() {
    for (int32_t i = 0; i < polygonCount; ++i)
        polygons[i].ComputeNormal();
    for (int32_t i = 0; i < vertexCount; ++i)
        localVertices[i].normal = Vector4(Vector3::Zero);
    // Each vertex normal becomes the sum of the unit normals of the triangles touching it, so
    // normalizing gives their unweighted average direction.
    for (int32_t i = 0; i < polygonCount; ++i)
        for (int32_t index : polygons[i].indices)
            localVertices[index].normal += polygons[i].normal;
    for (int32_t i = 0; i < vertexCount; ++i)
        localVertices[i].normal.Normalize();
}

void Mesh::ComputeRadii() {
    avgRadius = 0;
    maxRadius = 0;
    for (int32_t i = 0; i < vertexCount; ++i) {
        // Squared lengths are compared and summed, with one square root at the end, so avgRadius
        // is the root mean square: vertices at distances 1 and 3 give sqrt((1 + 9) / 2) ≈ 2.24.
        float s = localVertices[i].position.LengthSquared();
        if (s > maxRadius)
            maxRadius = s;
        avgRadius += s;
    }
    maxRadius = Sqrt(maxRadius);
    avgRadius = Sqrt(avgRadius / static_cast<float>(vertexCount));
}

void Mesh::ResetFrameState() {
    state &= ~MESH_CULLED;
    for (int32_t i = 0; i < polygonCount; ++i)
        polygons[i].state &= ~(POLY_CLIPPED | POLY_BACKFACE);
}
