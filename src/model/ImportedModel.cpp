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
#include <vector>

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

// Whether the triangle at `first` can be drawn; if not, it is counted in
// `report` by its fault.
bool Drawable(const ImportedPart& part, size_t first, ModelLoadReport& report) {
    switch (Check(part, first)) {
    case Fault::OUT_OF_RANGE:
        ++report.outOfRangePolygons;
        return false;
    case Fault::NON_FINITE:
        ++report.nonFinitePolygons;
        return false;
    case Fault::DEGENERATE:
        ++report.degeneratePolygons;
        return false;
    case Fault::NONE:
        break;
    }
    return true;
}

// Whether some triangle of `part` can be drawn.
bool HasDrawableTriangle(const ImportedPart& part) {
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3)
        if (Check(part, t) == Fault::NONE)
            return true;
    return false;
}

} // namespace

bool BuildMesh(Mesh& mesh, const ImportedModel& model, const String& modelFolder,
               ModelLoadReport& report) {
    mesh.state = 0;
    // Only the materials that some drawable triangle uses are kept, in the
    // file's order, and numbered anew: files carry materials no face names
    // (assimp's OBJ reader adds a default one first, which its exporter then
    // writes into the files it makes), and those would be counted and could
    // take the first slot. A part naming no material of the file takes the
    // file's first one.
    const size_t fileMaterials = model.materials.empty() ? 1 : model.materials.size();
    auto sourceMaterial = [&](const ImportedPart& part) {
        return part.material >= 0 && size_t(part.material) < fileMaterials ? size_t(part.material)
                                                                           : size_t(0);
    };
    std::vector<bool> drawable(model.parts.size());
    std::vector<bool> used(fileMaterials, false);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        drawable[i] = HasDrawableTriangle(model.parts[i]);
        if (drawable[i])
            used[sourceMaterial(model.parts[i])] = true;
    }
    std::vector<int32_t> kept(fileMaterials, -1);
    size_t materialTotal = 0;
    for (size_t i = 0; i < fileMaterials; ++i)
        if (used[i])
            kept[i] = int32_t(materialTotal++);

    // Imported materials land after the mesh's own; further ones than the
    // embedded slots go to moreMaterials, which must not move once polygons
    // point into it.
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
    for (size_t i = 0; i < fileMaterials; ++i) {
        if (kept[i] < 0)
            continue;
        ImportedMaterial fallback;
        const ImportedMaterial& source = model.materials.empty() ? fallback : model.materials[i];
        Texture* texture = LoadTexture(source, modelFolder, report);
        mesh.MaterialAt(firstMaterial + kept[i])
            .SetGouraud(source.color, IMPORTED_KA, IMPORTED_KD, 0.0f, texture, false);
    }

    const int32_t firstPolygon = mesh.polygonCount;
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ImportedPart& part = model.parts[i];
        if (!drawable[i]) {
            // Nothing of the part is drawn: its triangles are only counted.
            for (size_t t = 0; t + 2 < part.indices.size(); t += 3)
                Drawable(part, t, report);
            continue;
        }
        Material* material = &mesh.MaterialAt(firstMaterial + kept[sourceMaterial(part)]);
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
            if (!Drawable(part, t, report))
                continue;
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
