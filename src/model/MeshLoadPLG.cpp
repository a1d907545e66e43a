// The PLG/PLX reader: a name, the two counts, the vertices, then one
// triangle per record with its surface descriptor.
#include "model/Mesh.h"

#include "core/MemoryStream.h"
#include "model/ModelTokens.h"

#include <vector>

namespace {

// Every token takes at least one byte, so a header cannot promise more
// records than the file can hold; this refuses absurd counts before any
// allocation.
bool CountsFitFile(int32_t vertices, int32_t polygons, int64_t fileSize) {
    return vertices >= 0 && polygons >= 0 &&
           3 * static_cast<int64_t>(vertices) + 5 * static_cast<int64_t>(polygons) <= fileSize;
}

} // namespace

void Mesh::SetDefaultMaterial() {
    FreeTextures();
    materials[0].SetFlat(Color(200, 200, 200, 255), 0.2f, 0.8f, 0.0f, nullptr, false);
    materialCount = 1;
}

bool Mesh::LoadPLG(const String& fileName, ModelLoadReport* report) {
    std::vector<uint8_t> file;
    if (!model::ReadModelFile(fileName, file, report))
        return false;
    MemoryStream in(file.data(), file.size());
    state = 0;
    vertexCount = 0;
    polygonCount = 0;
    String objectName;
    if (!model::ReadIdent(in, objectName))
        return false;
    name = objectName;
    int32_t vertices = 0, triangles = 0;
    if (!model::ReadInt(in, vertices) || !model::ReadInt(in, triangles))
        return false;
    if (!CountsFitFile(vertices, triangles, model::StreamSize(in)) || !ReserveVertices(vertices))
        return false;
    for (int32_t i = 0; i < vertices; ++i) {
        Vector4& p = localVertices[vertexCount].position;
        if (!model::ReadFloat(in, p.x) || !model::ReadFloat(in, p.y) || !model::ReadFloat(in, p.z))
            return false;
        p.w = 1.0f;
        ++vertexCount;
    }
    if (!ReservePolygons(triangles))
        return false;
    SetDefaultMaterial();
    for (int32_t i = 0; i < triangles; ++i) {
        MeshPolygon& polygon = polygons[polygonCount];
        int32_t descriptor = 0, corners = 0;
        if (!model::ReadInt(in, descriptor) || !model::ReadInt(in, corners) || corners != 3)
            return false;
        polygon.attr = static_cast<uint32_t>(descriptor);
        polygon.state = POLY_ACTIVE;
        for (int32_t& index : polygon.indices)
            if (!model::ReadInt(in, index) || index < 0 || index >= vertexCount)
                return false;
        polygon.vertexList = localVertices;
        polygon.material = &materials[0];
        ++polygonCount;
    }
    state = MESH_ACTIVE | MESH_VISIBLE;
    return true;
}
