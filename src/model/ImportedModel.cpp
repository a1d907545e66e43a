#include "model/ImportedModel.h"

#include "math/Vector4.h"
#include "model/Mesh.h"
#include "model/ModelLoadReport.h"
#include "model/Texture.h"
#include "model/TexturePath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Reflectances of the imported materials, those of the sample's globe.
constexpr float IMPORTED_KA = 0.25f;
constexpr float IMPORTED_KD = 0.9f;

bool IsFinite(const Vector4& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Why a triangle cannot be drawn, if it cannot.
enum class Fault { NONE, OUT_OF_RANGE, NON_FINITE, DEGENERATE };

Fault Check(const ImportedPart& part, size_t first) {
    const Vertex* corner[3];
    for (int k = 0; k < 3; ++k) {
        int32_t index = part.indices[first + size_t(k)];
        if (index < 0 || size_t(index) >= part.vertices.size())
            return Fault::OUT_OF_RANGE;
        corner[k] = &part.vertices[size_t(index)];
        if (!IsFinite(corner[k]->position))
            return Fault::NON_FINITE;
    }
    // No area: the edges are parallel, to float precision.
    const Vector4& a = corner[0]->position;
    const Vector4& b = corner[1]->position;
    const Vector4& c = corner[2]->position;
    double e1[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    double e2[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
    double cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                       e1[0] * e2[1] - e1[1] * e2[0]};
    double area2 = cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2];
    double scale = (e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]) *
                   (e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
    if (!(area2 > 1e-14 * scale) || !std::isfinite(area2))
        return Fault::DEGENERATE;
    return Fault::NONE;
}

// The texture of an imported material: embedded in the model file, or found
// beside it. Null, with one warning line, when there is one that cannot be
// loaded.
Texture* LoadTexture(const ImportedMaterial& material, const String& folder,
                     ModelLoadReport& report) {
    if (material.texture.IsEmpty() && material.embedded.empty())
        return nullptr;
    auto texture = std::make_unique<Texture>();
    bool loaded = false;
    if (!material.embedded.empty()) {
        loaded = texture->LoadBytes(String("embedded") + material.embeddedFormat,
                                    material.embedded.data(), material.embedded.size());
    } else {
        std::string path = FindTextureFile(folder.CStr(), material.texture.CStr());
        loaded = !path.empty() && texture->Load(String(path.c_str()));
    }
    if (!loaded) {
        report.warnings.push_back(String("texture '") + material.texture +
                                  "' cannot be loaded; its polygons are drawn untextured");
        return nullptr;
    }
    return texture.release();
}

// Texture coordinates as the fillers read them: they take texel
// trunc(size x c) - 1, so 0..1 becomes (1 + (size - 1) x c) / size, which
// puts 0 on the first texel and 1 on the last.
float ToTexelCoordinate(float c, int32_t size) {
    return (1.0f + float(size - 1) * c) / float(size);
}

} // namespace

bool BuildMesh(Mesh& mesh, const ImportedModel& model, const String& modelFolder,
               ModelLoadReport& report) {
    mesh.state = 0;
    // Imported materials land after the mesh's own; further ones than the
    // embedded slots go to moreMaterials, which must not move once polygons
    // point into it.
    const size_t materialTotal = model.materials.empty() ? 1 : model.materials.size();
    if (!mesh.moreMaterials.empty() ||
        size_t(mesh.materialCount) + materialTotal > size_t(MESH_MAX_RECORDS)) {
        report.error = "too many materials";
        return false;
    }
    int64_t vertexTotal = mesh.vertexCount;
    int64_t triangleTotal = mesh.polygonCount;
    for (const ImportedPart& part : model.parts) {
        vertexTotal += int64_t(part.vertices.size());
        triangleTotal += int64_t(part.indices.size() / 3);
    }
    if (vertexTotal > MESH_MAX_RECORDS || triangleTotal > MESH_MAX_RECORDS ||
        !mesh.ReserveVertices(int32_t(vertexTotal)) ||
        !mesh.ReservePolygons(int32_t(triangleTotal))) {
        report.error = "too large: more than 16 777 216 vertices or triangles";
        return false;
    }

    const int32_t firstMaterial = mesh.MaterialTotal();
    const int32_t embeddedSlots = MESH_MAX_MATERIALS - mesh.materialCount;
    if (int64_t(materialTotal) > embeddedSlots)
        mesh.moreMaterials.resize(materialTotal - size_t(embeddedSlots));
    mesh.materialCount += int32_t(std::min<size_t>(materialTotal, size_t(embeddedSlots)));
    for (size_t i = 0; i < materialTotal; ++i) {
        ImportedMaterial fallback;
        const ImportedMaterial& source = model.materials.empty() ? fallback : model.materials[i];
        Texture* texture = LoadTexture(source, modelFolder, report);
        mesh.MaterialAt(firstMaterial + int32_t(i))
            .SetGouraud(source.color, IMPORTED_KA, IMPORTED_KD, 0.0f, texture, false);
    }

    const int32_t firstPolygon = mesh.polygonCount;
    for (const ImportedPart& part : model.parts) {
        int32_t materialIndex =
            part.material >= 0 && size_t(part.material) < materialTotal ? part.material : 0;
        Material* material = &mesh.MaterialAt(firstMaterial + materialIndex);
        const Texture* texture = material->texture;
        const int32_t firstVertex = mesh.vertexCount;
        for (const Vertex& source : part.vertices) {
            Vertex& v = mesh.localVertices[mesh.vertexCount++];
            v = source;
            v.position.w = 1.0f;
            if (texture) {
                v.texCoord.u = ToTexelCoordinate(source.texCoord.u, texture->width);
                v.texCoord.v = ToTexelCoordinate(source.texCoord.v, texture->height);
            }
        }
        for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            switch (Check(part, t)) {
            case Fault::OUT_OF_RANGE:
                ++report.outOfRangePolygons;
                continue;
            case Fault::NON_FINITE:
                ++report.nonFinitePolygons;
                continue;
            case Fault::DEGENERATE:
                ++report.degeneratePolygons;
                continue;
            case Fault::NONE:
                break;
            }
            MeshPolygon& p = mesh.polygons[mesh.polygonCount++];
            p.state = POLY_ACTIVE;
            p.attr = 0;
            p.material = material;
            p.vertexList = mesh.localVertices;
            for (int k = 0; k < 3; ++k)
                p.indices[k] = firstVertex + part.indices[t + size_t(k)];
        }
    }
    if (mesh.polygonCount == firstPolygon) {
        report.error = "no triangles to draw";
        return false;
    }
    mesh.state = MESH_ACTIVE | MESH_VISIBLE;
    return true;
}
