/*
 * Tests the PLG reader of Mesh. Each test writes model text through ModelFiles into a temporary
 * folder and loads it, either with Load, which picks the reader from the file extension, or with
 * LoadPLG directly. The tests check the parsed header, vertices, polygon attributes and the
 * default material. They also check that malformed text returns false with state 0, keeps the
 * records read before the failure and leaves the vertex capacity at 64. SetUp selects a 32-bit
 * pixel format before every test.
 */
#include "ModelFiles.h"
#include "display/PixelFormat.h"
#include "model/Mesh.h"

#include <gtest/gtest.h>

namespace {

const char* const kSquare = "square 4 2\n"
                            "#corners of the square\n"
                            "-1 -1 0    1 -1 0    1 1 0    -1 1 0\n"
                            "0 3 0 1 2\n"
                            "1 3 0 2 3\n";

class LoadPLG : public ::testing::Test {
  protected:
    void SetUp() override { SelectPixelFormat(32); }

    String Write(const std::string& name, const std::string& text) {
        return files.Write(name, text);
    }

    ModelFiles files;
};

TEST_F(LoadPLG, ReadsTheExampleSquareUnderEveryExtensionCase) {
    // Load accepts .plg in any letter case and also .PLX.
    for (const char* name : {"square.plg", "square.PLX", "square.Plg"}) {
        Mesh mesh;
        ASSERT_TRUE(mesh.Load(Write(name, kSquare))) << name;
        EXPECT_TRUE(mesh.name == "square");
        EXPECT_EQ(mesh.vertexCount, 4);
        EXPECT_EQ(mesh.polygonCount, 2);
        EXPECT_EQ(mesh.state, MESH_ACTIVE | MESH_VISIBLE);
        EXPECT_EQ(mesh.polygons[0].attr, 0u);
        EXPECT_EQ(mesh.polygons[1].attr, POLY_TWO_SIDED);
        EXPECT_EQ(mesh.polygons[1].indices[2], 3);
        EXPECT_EQ(mesh.localVertices[3].position.x, -1.0f);
        // The file gives only x, y and z, so the loader sets w to 1.
        EXPECT_EQ(mesh.localVertices[3].position.w, 1.0f);
        // Both triangles wind counter-clockwise seen from +z. For corners 0, 1 and 2, the edges
        // are (2,0,0) and (2,2,0), and their cross product is (0,0,4), which normalises to z = 1.
        mesh.ComputeNormals();
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(mesh.polygons[i].normal.z, 1.0f);
            EXPECT_EQ(mesh.polygons[i].state, POLY_ACTIVE);
            // Each polygon points into the local vertex list that its indices refer to.
            EXPECT_EQ(mesh.polygons[i].vertexList, mesh.localVertices);
        }
    }
}

TEST_F(LoadPLG, PolygonsGetALightGreyFlatDefaultMaterial) {
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadPLG(Write("square.plg", kSquare)));
    EXPECT_EQ(mesh.materialCount, 1);
    const Material& m = mesh.materials[0];
    EXPECT_EQ(m.shading, SHADE_FLAT);
    EXPECT_EQ(m.packedColor, PackRGB888(200, 200, 200));
    EXPECT_EQ(m.ambient.r, 39); // 200 x trunc(0.2 x 65536) / 65536
    // The diffuse value is 200 x trunc(0.8 x 65536) / 65536 = 200 x 52428 / 65536 = 159.998,
    // truncated to 159.
    EXPECT_EQ(m.diffuse.r, 159);
    EXPECT_EQ(m.emissive.r, 0);
    EXPECT_FALSE(m.wireframe);
    EXPECT_EQ(mesh.polygons[0].material, &m);
    EXPECT_EQ(mesh.polygons[1].material, &m);
}

TEST_F(LoadPLG, ReadsNumbersTheTokenizerAccepts) {
    Mesh mesh;
    // The text uses a leading dot (.5), both signs (-1, +2) and a hexadecimal attribute (0x11),
    // all of which must parse.
    ASSERT_TRUE(mesh.LoadPLG(Write("n.plg", "n 3 1 .5 -1 +2 0 0 0 1 1 1 0x11 3 0 1 2\n")));
    EXPECT_EQ(mesh.localVertices[0].position.x, 0.5f);
    EXPECT_EQ(mesh.localVertices[0].position.y, -1.0f);
    EXPECT_EQ(mesh.localVertices[0].position.z, 2.0f);
    EXPECT_EQ(mesh.polygons[0].attr, 0x11u);
}

TEST_F(LoadPLG, RefusesMalformedFilesAndLeavesTheMeshUnused) {
    struct Case {
        const char* what;
        const char* text;
        int32_t vertices, polygons; // what stays in the mesh
    } cases[] = {
        {"name missing", "4 2 -1 -1 0 1 -1 0 1 1 0 -1 1 0 0 3 0 1 2\n", 0, 0},
        {"empty file", "", 0, 0},
        {"counts missing", "square\n", 0, 0},
        {"quad after a triangle", "q 4 2 0 0 0 1 0 0 1 1 0 0 1 0 0 3 0 1 2 0 4 0 1 2 3\n", 4, 1},
        {"exponent breaks the record", "e 3 1 1e2 0 0 0 1 0 1 0 0 0 3 0 1 2\n", 0, 0},
        {"too few vertices", "v 3 1 0 0 0 1 1 1\n", 2, 0},
        {"too few polygons", "p 3 2 0 0 0 1 0 0 0 1 0 0 3 0 1 2\n", 3, 1},
        {"index past the end", "i 3 1 0 0 0 1 0 0 0 1 0 0 3 0 1 3\n", 3, 0},
        {"negative index", "i 3 1 0 0 0 1 0 0 0 1 0 0 3 0 -1 2\n", 3, 0},
        {"negative vertex count", "c -3 1 0 0 0\n", 0, 0},
        {"negative polygon count", "c 3 -1 0 0 0 1 0 0 0 1 0\n", 0, 0},
        {"two billion vertices", "c 2000000000 1 0 0 0\n", 0, 0},
        {"hexadecimal billions", "c 0x7fffffff 0x7fffffff 0 0 0\n", 0, 0},
        {"word for a coordinate", "w 3 1 0 0 zero 1 0 0 0 1 0 0 3 0 1 2\n", 0, 0},
        {"symbol for a corner count", "s 3 1 0 0 0 1 0 0 0 1 0 0 ; 0 1 2\n", 3, 0},
    };
    // Each case records how many vertices and polygons were stored before the reader stopped. For
    // example, the quad case keeps all 4 vertices and the first triangle, and is then refused at
    // the 4-corner record.
    for (const Case& c : cases) {
        Mesh mesh;
        EXPECT_FALSE(mesh.LoadPLG(Write("bad.plg", c.text))) << c.what;
        // Every failure leaves state at 0, whatever was read before it.
        EXPECT_EQ(mesh.state, 0u) << c.what;
        EXPECT_EQ(mesh.vertexCount, c.vertices) << c.what;
        EXPECT_EQ(mesh.polygonCount, c.polygons) << c.what;
        // The capacity stays at the starting 64 in every case, so even the counts of two billion
        // were refused without growing the vertex storage.
        EXPECT_EQ(mesh.vertexCapacity, 64) << c.what;
    }
    Mesh mesh;
    EXPECT_FALSE(mesh.LoadPLG(files.Path("missing.plg")));
    // A .txt file is refused by Load even though its contents are a valid PLG.
    EXPECT_FALSE(mesh.Load(Write("square.txt", kSquare)));
}

TEST_F(LoadPLG, AFailedReloadTakesTheMeshOutOfThePipeline) {
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadPLG(Write("square.plg", kSquare)));
    // The second file declares 3 vertices but holds only one, so the reload fails after a
    // successful load.
    EXPECT_FALSE(mesh.LoadPLG(Write("bad.plg", "bad 3 1 0 0 0\n")));
    // The state drops to 0, which the stage methods treat as a mesh that is not live.
    EXPECT_EQ(mesh.state, 0u);
}

} // namespace
