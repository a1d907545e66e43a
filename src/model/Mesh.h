#pragma once

#include "core/String.h"
#include "math/Matrix4.h"
#include "math/Vector4.h"
#include "model/MeshPolygon.h"
#include "model/Vertex.h"
#include "scene/Material.h"

#include <cstdint>
#include <vector>

class Camera;
struct ModelLoadReport;

enum MeshState : uint32_t { MESH_ACTIVE = 0x1, MESH_VISIBLE = 0x2, MESH_CULLED = 0x4 };

// Modes of Mesh::Transform and Mesh::LocalToWorld: which vertex list is read
// and which is written.
enum TransformMode : int32_t {
    TRANSFORM_LOCAL_TO_TRANS = 1,
    TRANSFORM_LOCAL_ONLY = 2,
    TRANSFORM_TRANS_ONLY = 3,
};

constexpr int32_t MESH_MAX_MATERIALS = 32;
// Vertex and polygon lists grow in steps of this many records.
constexpr int32_t MESH_GROWTH = 64;
// No list grows beyond this many records; larger requests fail, which keeps
// the capacity arithmetic far from overflow.
constexpr int32_t MESH_MAX_RECORDS = 1 << 24;

// One loaded 3D object: vertices in model space and after the last
// transformation, triangles indexing them, up to 32 materials, a world
// position and a bounding sphere. The mesh owns its lists and the textures
// its materials point to.
class Mesh {
  public:
    int32_t id = 0;
    String name;
    uint32_t state = 0;
    int32_t attr = 0;
    float avgRadius = 0;
    float maxRadius = 0;
    Vector4 worldPos{0, 0, 0, 1};
    int32_t vertexCount = 0;
    int32_t vertexCapacity = 0;
    Vertex* localVertices = nullptr;
    Vertex* transVertices = nullptr;
    int32_t polygonCount = 0;
    int32_t polygonCapacity = 0;
    MeshPolygon* polygons = nullptr;
    Material materials[MESH_MAX_MATERIALS];
    int32_t materialCount = 0;
    // Materials after the first MESH_MAX_MATERIALS, for imported models that
    // carry more. Sized once, before any polygon points into it.
    std::vector<Material> moreMaterials;

    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Empties the mesh but keeps its storage. The materials' textures are
    // freed: with materialCount at 0 nothing else would ever free them.
    void Reset();

    // Loaders; each returns true only for a completely read file. A failed
    // load leaves the mesh's state 0, so no stage or render list uses it.
    // Materials pack their colours, so a pixel format must be chosen first.
    // PLG/PLX polygons all use material 0, a light-grey flat material.
    // Every extension other than .plg, .plx and .myf goes to the importer
    // (OBJ, glTF, PLY, STL, 3DS, Collada, FBX, ...); see ImportModel.
    bool Load(const String& fileName);
    // The same, telling why a load failed and what it left out.
    bool Load(const String& fileName, ModelLoadReport& report);
    // `report`, if given, says why a file could not be read.
    bool LoadPLG(const String& fileName, ModelLoadReport* report = nullptr);
    // Textures named by an MYF file are read relative to the working folder.
    // A texture that cannot be loaded fails the model; `report`, if given,
    // names it, and says why a file could not be read.
    bool LoadMYF(const String& fileName, ModelLoadReport* report = nullptr);

    // Materials in use, embedded and further ones, and the i-th of them.
    int32_t MaterialTotal() const;
    Material& MaterialAt(int32_t i);

    // Grow the lists to hold at least n records (false, unchanged, when n is
    // beyond MESH_MAX_RECORDS). Polygons keep pointing at the current vertex list.
    bool ReserveVertices(int32_t n);
    bool ReservePolygons(int32_t n);

    void ComputeNormals();
    void ComputeRadii();
    void ResetFrameState();

    // The per-object stages.
    void Transform(const Matrix4& matrix, int32_t mode);
    void LocalToWorld(int32_t mode);
    bool Cull(const Camera& camera);
    void RemoveBackfaces(const Camera& camera);
    void WorldToCamera(const Camera& camera);
    void CameraToPerspective(const Camera& camera);
    void PerspectiveToScreen(const Camera& camera);
    void CameraToScreen(const Camera& camera);

  private:
    bool IsLive() const;
    void FreeTextures();
    // Slot 0 becomes a light-grey flat material for formats that carry none.
    void SetDefaultMaterial();
};
