#include "TempDir.h"
#include "display/PixelFormat.h"
#include "model/ImportInChild.h"
#include "model/ImportedModel.h"
#include "model/Mesh.h"
#include "model/ModelLoadReport.h"
#include "model/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <string>
#include <sys/stat.h>

namespace {

std::string ModelFixture(const std::string& name) {
    return std::string(TARNWICK_TEST_DATA) + "/models/" + name;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ModelImporterTest : public ::testing::Test {
  protected:
    void SetUp() override { SelectPixelFormat(32); }
    void TearDown() override { SelectPixelFormat(0); }
};

// The same turned cube written by assimp's exporter in each format: twelve
// triangles of one material; the OBJ's texture is named with back-slashes
// and in other letter case, the glTF's lies in a sub-folder (a 250 x 250
// JPEG, resampled), the .glb carries a PNG, the PLY, Collada, 3DS and FBX
// files name one beside them. Where texture coordinates split the corners
// there are 20 vertices; STL carries a normal per face, so its 24 corners
// stay apart.
TEST_F(ModelImporterTest, RealFilesOfEveryFormatLoadWithTheirTextures) {
    struct Case {
        const char* file;
        int32_t vertices;
        int32_t textureSize; // 0: untextured
    } cases[] = {
        {"cube.obj", 20, 256}, {"cube.gltf", 20, 256},    {"cube.glb", 20, 64},
        {"cube.ply", 20, 64},  {"cube-ascii.stl", 24, 0}, {"cube-binary.stl", 24, 0},
        {"cube.dae", 20, 64},  {"cube.3ds", 20, 64},      {"cube.fbx", 20, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Mesh mesh;
        ModelLoadReport report;
        ASSERT_TRUE(mesh.Load(ModelFixture(c.file).c_str(), report)) << report.error.CStr();
        EXPECT_STREQ(report.error.CStr(), "");
        EXPECT_TRUE(report.warnings.empty()) << report.warnings[0].CStr();
        EXPECT_EQ(report.DroppedPolygons(), 0);
        EXPECT_EQ(mesh.state, uint32_t(MESH_ACTIVE | MESH_VISIBLE));
        EXPECT_STREQ(mesh.name.CStr(), FileTitle(c.file).CStr());
        EXPECT_EQ(mesh.polygonCount, 12);
        EXPECT_EQ(mesh.vertexCount, c.vertices);
        // Most of these files also hold the default material that assimp's
        // OBJ reader adds and no face uses; it is left out, so the first
        // material is the one the faces use.
        EXPECT_EQ(mesh.MaterialTotal(), 1);
        int32_t elsewhere = 0;
        for (int32_t i = 0; i < mesh.polygonCount; ++i)
            elsewhere += mesh.polygons[i].material != &mesh.MaterialAt(0);
        EXPECT_EQ(elsewhere, 0) << "polygons not drawn with material 0";
        const Material& material = *mesh.polygons[0].material;
        EXPECT_EQ(material.shading, SHADE_GOURAUD);
        if (c.textureSize == 0) {
            EXPECT_EQ(material.texture, nullptr);
            continue;
        }
        ASSERT_NE(material.texture, nullptr);
        EXPECT_EQ(material.texture->width, c.textureSize);
        EXPECT_EQ(material.texture->height, c.textureSize);
        // Texture coordinates are moved onto texel centres: 0 and 1 end on
        // the first and last texel.
        for (int32_t i = 0; i < mesh.vertexCount; ++i) {
            float u = mesh.localVertices[i].texCoord.u * float(c.textureSize);
            EXPECT_GE(u, 1.0f);
            EXPECT_LE(u, float(c.textureSize));
        }
    }
}

// Every polygon keeps its corners inside the vertex list and faces outwards:
// the engine's back-face test keeps the faces towards the sample camera
// (which looks along +z) and only those.
TEST_F(ModelImporterTest, FacesPointOutOfTheModelInTheEnginesSpace) {
    for (const char* file : {"cube.obj", "cube.glb", "cube-binary.stl"}) {
        SCOPED_TRACE(file);
        Mesh mesh;
        ASSERT_TRUE(mesh.Load(ModelFixture(file).c_str()));
        mesh.ComputeNormals();
        for (int32_t i = 0; i < mesh.polygonCount; ++i) {
            const MeshPolygon& p = mesh.polygons[i];
            Vector4 centre(0, 0, 0, 1);
            for (int32_t index : p.indices) {
                ASSERT_GE(index, 0);
                ASSERT_LT(index, mesh.vertexCount);
                centre.x += mesh.localVertices[index].position.x / 3;
                centre.y += mesh.localVertices[index].position.y / 3;
                centre.z += mesh.localVertices[index].position.z / 3;
            }
            // The cube is centred on the origin: outward means away from it.
            EXPECT_GT(p.normal.x * centre.x + p.normal.y * centre.y + p.normal.z * centre.z, 0)
                << "polygon " << i;
        }
    }
}

TEST_F(ModelImporterTest, BrokenEmptyOrUnknownFilesAreRefusedWithTheirReason) {
    TempDir dir;
    WriteText(dir.File("notes.txt"), "just some text\n");
    mkdir(dir.File("folder.obj").c_str(), 0755);
    mkfifo(dir.File("pipe.obj").c_str(), 0644);
    const std::string files[] = {
        ModelFixture("broken/empty.obj"),
        ModelFixture("broken/empty.gltf"),
        ModelFixture("broken/empty.glb"),
        ModelFixture("broken/empty.ply"),
        ModelFixture("broken/empty.stl"),
        ModelFixture("broken/empty.dae"),
        ModelFixture("broken/empty.3ds"),
        ModelFixture("broken/empty.fbx"),
        ModelFixture("broken/cut.glb"),
        ModelFixture("broken/cut.stl"),
        ModelFixture("broken/cut.ply"),
        ModelFixture("broken/cut.gltf"),
        ModelFixture("broken/cut.obj"),
        ModelFixture("broken/cut.dae"),
        ModelFixture("broken/cut.3ds"),
        ModelFixture("broken/cut.fbx"),
        ModelFixture("broken/lines.obj"),
        ModelFixture("missing.obj"),
        dir.File("notes.txt"),
        dir.File("folder.obj"),
        dir.File("pipe.obj"), // a pipe nobody writes to: refused, not waited on
    };
    for (const std::string& file : files) {
        Mesh mesh;
        ModelLoadReport report;
        EXPECT_FALSE(mesh.Load(file.c_str(), report)) << file;
        EXPECT_FALSE(report.error.IsEmpty()) << file;
        // Refused by a reader, not by the import process crashing or
        // running out of time.
        const std::string error = report.error.CStr();
        EXPECT_EQ(error.find("abnormally"), std::string::npos) << file << ": " << error;
        EXPECT_EQ(error.find("too long"), std::string::npos) << file << ": " << error;
        EXPECT_EQ(mesh.state, 0u) << file;
        EXPECT_EQ(mesh.polygonCount, 0) << file;
    }
    ModelLoadReport report;
    Mesh lines;
    EXPECT_FALSE(lines.Load(ModelFixture("broken/lines.obj").c_str(), report));
    EXPECT_STREQ(report.error.CStr(), "no triangles to draw");
}

// A texture that cannot be loaded leaves its polygons in the material's
// colour, with one warning line, instead of losing the model.
TEST_F(ModelImporterTest, AMissingTextureLeavesThePolygonsUntexturedWithAWarning) {
    TempDir dir;
    WriteText(dir.File("model.obj"), "mtllib model.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\n"
                                     "usemtl red\nf 1/1 2/1 3/1\n");
    WriteText(dir.File("model.mtl"), "newmtl red\nKd 1 0 0\nmap_Kd nowhere.png\n");
    Mesh mesh;
    ModelLoadReport report;
    ASSERT_TRUE(mesh.Load(dir.File("model.obj").c_str(), report)) << report.error.CStr();
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(std::string(report.warnings[0].CStr()).find("nowhere.png"), std::string::npos);
    const Material& material = *mesh.polygons[0].material;
    EXPECT_EQ(material.texture, nullptr);
    EXPECT_EQ(material.color.r, 255);
    EXPECT_EQ(material.color.g, 0);
}

TEST_F(ModelImporterTest, MoreMaterialsThanTheEmbeddedSlotsStillLoad) {
    TempDir dir;
    std::string obj = "mtllib many.mtl\n", mtl;
    for (int i = 0; i < 40; ++i) {
        mtl += "newmtl m" + std::to_string(i) + "\nKd " + std::to_string(i / 40.0) + " 0.5 0.5\n";
        obj += "v " + std::to_string(i) + " 0 0\nv " + std::to_string(i) + " 1 0\nv " +
               std::to_string(i + 1) + " 0 0\n";
        obj += "usemtl m" + std::to_string(i) + "\nf " + std::to_string(3 * i + 1) + " " +
               std::to_string(3 * i + 2) + " " + std::to_string(3 * i + 3) + "\n";
    }
    WriteText(dir.File("many.obj"), obj);
    WriteText(dir.File("many.mtl"), mtl);
    Mesh mesh;
    ModelLoadReport report;
    ASSERT_TRUE(mesh.Load(dir.File("many.obj").c_str(), report)) << report.error.CStr();
    EXPECT_EQ(mesh.polygonCount, 40);
    EXPECT_EQ(mesh.materialCount, MESH_MAX_MATERIALS);
    EXPECT_EQ(mesh.MaterialTotal(), 40);
    // Each triangle keeps its own material, the later ones beyond the slots.
    for (int32_t i = 0; i < mesh.polygonCount; ++i) {
        const MeshPolygon& p = mesh.polygons[i];
        ASSERT_NE(p.material, nullptr);
        int red = int(std::lround(mesh.localVertices[p.indices[0]].position.x)) * 255 / 40;
        EXPECT_NEAR(p.material->color.r, red, 7) << "polygon " << i;
    }
}

// Only the materials of drawn triangles are kept, in the file's order and
// numbered from 0: not one that no part names, nor one whose part has no
// triangle left to draw (its texture is not even looked for).
TEST_F(ModelImporterTest, OnlyMaterialsOfDrawnTrianglesAreKept) {
    auto material = [](uint8_t red, const char* texture) {
        ImportedMaterial m;
        m.color = Color(red, 0, 0, 255);
        m.texture = texture;
        return m;
    };
    auto part = [](int32_t materialIndex, float z) {
        ImportedPart p;
        p.material = materialIndex;
        p.vertices.resize(3);
        p.vertices[0].position = Vector4(0, 0, z, 1);
        p.vertices[1].position = Vector4(1, 0, z, 1);
        p.vertices[2].position = Vector4(0, 1, z, 1);
        p.indices = {0, 1, 2};
        return p;
    };
    ImportedModel model;
    model.materials = {material(10, ""), material(20, ""), material(30, "gone.png"),
                       material(40, "")};
    ImportedPart undrawable = part(2, 0);
    undrawable.indices = {0, 1, 1};
    model.parts = {part(3, 1), undrawable, part(1, 2), part(3, 3)};
    Mesh mesh;
    ModelLoadReport report;
    ASSERT_TRUE(BuildMesh(mesh, model, "", report)) << report.error.CStr();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings[0].CStr();
    EXPECT_EQ(report.degeneratePolygons, 1);
    ASSERT_EQ(mesh.MaterialTotal(), 2);
    EXPECT_EQ(mesh.MaterialAt(0).color.r, 20);
    EXPECT_EQ(mesh.MaterialAt(1).color.r, 40);
    ASSERT_EQ(mesh.polygonCount, 3);
    // Each triangle keeps its own material: told apart by their depth.
    for (int32_t i = 0; i < mesh.polygonCount; ++i) {
        const MeshPolygon& p = mesh.polygons[i];
        float z = mesh.localVertices[p.indices[0]].position.z;
        EXPECT_EQ(p.material, &mesh.MaterialAt(z == 2.0f ? 0 : 1)) << "polygon at z " << z;
    }
}

// Corners outside their vertex list, at NaN or infinite coordinates, or on
// one line are left out and counted, whether they come through the import
// library or not.
TEST_F(ModelImporterTest, UndrawablePolygonsAreDroppedAndCounted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ImportedModel model;
    model.materials.resize(1);
    ImportedPart part;
    for (float x : {0.0f, 1.0f, 0.0f, nan, inf, 2.0f, 3.0f}) {
        Vertex v;
        v.position = Vector4(x, x == 0.0f && part.vertices.size() == 2 ? 1.0f : 0.0f, 0, 1);
        part.vertices.push_back(v);
    }
    // (0,0) (1,0) (0,1) make the one good triangle; 5 and 6 lie on the x axis.
    part.indices = {0, 1, 2, 0, 1, 7, 0, -1, 2, 0, 3, 2, 4, 1, 2, 0, 5, 6, 1, 1, 2};
    model.parts.push_back(part);
    Mesh mesh;
    ModelLoadReport report;
    ASSERT_TRUE(BuildMesh(mesh, model, "", report));
    EXPECT_EQ(mesh.polygonCount, 1);
    EXPECT_EQ(report.outOfRangePolygons, 2);
    EXPECT_EQ(report.nonFinitePolygons, 2);
    EXPECT_EQ(report.degeneratePolygons, 2);

    // Nothing left: the load fails.
    model.parts[0].indices = {0, 1, 9};
    Mesh empty;
    ModelLoadReport none;
    EXPECT_FALSE(BuildMesh(empty, model, "", none));
    EXPECT_STREQ(none.error.CStr(), "no triangles to draw");
    EXPECT_EQ(empty.state, 0u);
}

TEST_F(ModelImporterTest, FilesWithUndrawableFacesLoadTheRest) {
    TempDir dir;
    // An index beyond the vertex list and a vertex at NaN, in an ASCII PLY.
    WriteText(dir.File("bad.ply"), "ply\nformat ascii 1.0\nelement vertex 5\nproperty float x\n"
                                   "property float y\nproperty float z\nelement face 3\n"
                                   "property list uchar int vertex_indices\nend_header\n"
                                   "0 0 0\n1 0 0\n0 1 0\nnan 0 0\n1 1 0\n"
                                   "3 0 1 2\n3 0 1 99\n3 3 1 4\n");
    Mesh mesh;
    ModelLoadReport report;
    ASSERT_TRUE(mesh.Load(dir.File("bad.ply").c_str(), report)) << report.error.CStr();
    EXPECT_EQ(mesh.polygonCount, 1);
    EXPECT_EQ(report.outOfRangePolygons, 1);
    EXPECT_EQ(report.nonFinitePolygons, 1);
}

double TriangleArea(const Mesh& mesh, const MeshPolygon& p) {
    const Vector4& a = mesh.localVertices[p.indices[0]].position;
    const Vector4& b = mesh.localVertices[p.indices[1]].position;
    const Vector4& c = mesh.localVertices[p.indices[2]].position;
    double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                   e1[0] * e2[1] - e1[1] * e2[0]};
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
}

// A concave polygon (an L of three unit squares) becomes four triangles that
// cover exactly its area, none reaching into the notch.
TEST_F(ModelImporterTest, ConcavePolygonsAreTriangulatedInsideTheirOutline) {
    TempDir dir;
    WriteText(dir.File("l.obj"), "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\n"
                                 "f 1 2 3 4 5 6\n");
    Mesh mesh;
    ModelLoadReport report;
    ASSERT_TRUE(mesh.Load(dir.File("l.obj").c_str(), report)) << report.error.CStr();
    EXPECT_EQ(mesh.polygonCount, 4);
    double area = 0;
    for (int32_t i = 0; i < mesh.polygonCount; ++i) {
        area += TriangleArea(mesh, mesh.polygons[i]);
        const MeshPolygon& p = mesh.polygons[i];
        float cx = 0, cy = 0;
        for (int32_t index : p.indices) {
            cx += mesh.localVertices[index].position.x / 3;
            cy += mesh.localVertices[index].position.y / 3;
        }
        EXPECT_FALSE(cx > 1 && cy > 1) << "triangle " << i << " lies in the notch";
    }
    EXPECT_NEAR(area, 3.0, 1e-5);
}

// Nodes are flattened into model space: a mesh used by two child nodes of a
// scaled parent appears twice, each copy moved and scaled by its nodes, and
// mirrored into the engine's left-handed space (z turned round).
TEST_F(ModelImporterTest, NodeHierarchiesAreFlattenedIntoModelSpace) {
    TempDir dir;
    // One triangle (0,0,0) (1,0,0) (0,1,1): three float positions, then indices.
    const char* buffer = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAIA/AAABAAIA";
    WriteText(dir.File("tree.gltf"),
              std::string(R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
 "nodes": [{"scale": [2, 2, 2], "children": [1, 2]},
           {"translation": [3, 0, 0], "mesh": 0}, {"translation": [-3, 0, 0], "mesh": 0}],
 "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
 "buffers": [{"byteLength": 42, "uri": "data:application/octet-stream;base64,)") +
                  buffer + R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                 {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                "min": [0, 0, 0], "max": [1, 1, 1]},
               {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})");
    Mesh mesh;
    ModelLoadReport report;
    ASSERT_TRUE(mesh.Load(dir.File("tree.gltf").c_str(), report)) << report.error.CStr();
    ASSERT_EQ(mesh.polygonCount, 2);
    std::vector<std::array<float, 3>> corners;
    for (int32_t i = 0; i < mesh.vertexCount; ++i) {
        const Vector4& p = mesh.localVertices[i].position;
        corners.push_back({p.x, p.y, p.z});
    }
    std::sort(corners.begin(), corners.end());
    const std::vector<std::array<float, 3>> expected = {{-6, 0, 0}, {-6, 2, -2}, {-4, 0, 0},
                                                        {6, 0, 0},  {6, 2, -2},  {8, 0, 0}};
    EXPECT_EQ(corners, expected);
}

// What the child process reads comes back whole; a child that dies fails the
// load with a reason instead of taking the program with it.
TEST_F(ModelImporterTest, TheImportProcessHandsBackItsResultOrItsFailure) {
    auto readTwoParts = [](const String&, ImportedModel& model, ModelLoadReport& report) {
        ImportedMaterial material;
        material.color = Color(1, 2, 3, 255);
        material.texture = "wood.png";
        material.embedded = {9, 8, 7};
        material.embeddedFormat = ".png";
        model.materials = {material, ImportedMaterial()};
        ImportedPart part;
        part.material = 1;
        part.vertices.resize(3);
        part.vertices[2].position = Vector4(4, 5, 6, 1);
        part.vertices[2].texCoord = TexCoord(0.25f, 0.75f);
        part.indices = {0, 1, 2};
        model.parts = {part, ImportedPart()};
        report.warnings.push_back("a warning");
        report.degeneratePolygons = 3;
        return true;
    };
    ImportedModel model;
    ModelLoadReport report;
    ASSERT_TRUE(ImportInChild(readTwoParts, "any", model, report)) << report.error.CStr();
    ASSERT_EQ(model.materials.size(), 2u);
    EXPECT_EQ(model.materials[0].color.g, 2);
    EXPECT_STREQ(model.materials[0].texture.CStr(), "wood.png");
    EXPECT_EQ(model.materials[0].embedded, (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_STREQ(model.materials[0].embeddedFormat.CStr(), ".png");
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(model.parts[0].material, 1);
    EXPECT_EQ(model.parts[0].vertices[2].position.z, 6.0f);
    EXPECT_EQ(model.parts[0].vertices[2].texCoord.v, 0.75f);
    EXPECT_EQ(model.parts[0].indices, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(model.parts[1].vertices.empty());
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.degeneratePolygons, 3);

    auto crash = [](const String&, ImportedModel&, ModelLoadReport&) -> bool {
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
        return true;
    };
    ImportedModel none;
    ModelLoadReport failed;
    EXPECT_FALSE(ImportInChild(crash, "any", none, failed));
    EXPECT_NE(std::string(failed.error.CStr()).find("ended abnormally"), std::string::npos);
    EXPECT_TRUE(none.parts.empty());
}

// MYF keeps its own rule: a texture that cannot be loaded fails the model,
// and the report names it.
TEST_F(ModelImporterTest, AnMyfModelWithAMissingTextureFailsNamingIt) {
    TempDir dir;
    WriteText(dir.File("m.myf"), "thing\nm flat 1 2 3 0.2 0.8 0 'gone.bmp'\n");
    Mesh mesh;
    ModelLoadReport report;
    EXPECT_FALSE(mesh.Load(dir.File("m.myf").c_str(), report));
    EXPECT_STREQ(report.error.CStr(), "texture 'gone.bmp' cannot be loaded");
}

} // namespace
