/*
 * Tests the MYF text model reader and the extension-based Load that chooses between readers. Each
 * test writes model text into a temporary ModelFiles folder, loads it into a fresh Mesh, and then
 * checks the materials, vertices and triangles the loader built. For broken files, it checks
 * instead that the mesh is left inactive. SetUp selects the 32-bit pixel format, which decides how
 * material colours are packed. It also makes a small BMP with ImageMagick's convert, so textured
 * materials name a real image.
 */
#include "ModelFiles.h"
#include "NonRegularFiles.h"
#include "display/PixelFormat.h"
#include "model/Mesh.h"
#include "model/ModelLoadReport.h"
#include "model/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class LoadMYF : public ::testing::Test {
  protected:
    void SetUp() override {
        SelectPixelFormat(32);
        // A small texture written by ImageMagick, named as the example names it.
        std::string command = "/usr/bin/convert -size 4x2 xc:'#0080ff' 'BMP3:" +
                              std::string(files.Path("globe.bmp").CStr()) + "'";
        // If convert fails, every textured case would fail for a reason unrelated to the loader,
        // so the fixture stops here.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // Example texture names are relative to the working folder: write them out
    // with the folder in front.
    std::string Texture(const char* name) const {
        // The full path is written in single quotes, the form the examples give texture names in.
        return "'" + std::string(files.Path(name).CStr()) + "'";
    }

    // Every test overwrites the same model.myf, so each load sees only the text written just
    // before it.
    String Write(const std::string& text) { return files.Write("model.myf", text); }

    ModelFiles files;
};

TEST_F(LoadMYF, ReadsTheExampleGlobe) {
    Mesh mesh;
    ASSERT_TRUE(mesh.Load(Write("globe\n"
                                "m flat 0 128 255 0.2 0.8 0 " +
                                Texture("globe.bmp") +
                                "\n"
                                "m pure 255 255 255\n"
                                "v -1 -1 0  0 0\n"
                                "v  1 -1 0  1 0\n"
                                "v  1  1 0  1 1\n"
                                "v -1  1 0  0 1\n"
                                "p 4 0 0 1 2 3\n"
                                "p 3 twosided 1 0 2 3\n")));
    EXPECT_TRUE(mesh.name == "globe");
    // A good load marks the mesh active and visible, while a failed load leaves its state at 0.
    EXPECT_EQ(mesh.state, MESH_ACTIVE | MESH_VISIBLE);
    ASSERT_EQ(mesh.materialCount, 2);
    EXPECT_EQ(mesh.materials[0].shading, SHADE_FLAT);
    ASSERT_NE(mesh.materials[0].texture, nullptr);
    EXPECT_EQ(mesh.materials[0].texture->width, 4);
    EXPECT_EQ(mesh.materials[0].diffuse.b, 203); // 255 x 52428 / 65536, truncated
    EXPECT_EQ(mesh.materials[1].shading, SHADE_PURE);
    EXPECT_EQ(mesh.materials[1].texture, nullptr);
    // A pure material has no texture and packs its colour for the 32-bit format chosen in SetUp.
    EXPECT_EQ(mesh.materials[1].packedColor, PackRGB888(255, 255, 255));
    ASSERT_EQ(mesh.vertexCount, 4);
    // Each vertex line gives x y z then u v, and the loader sets position w to 1.
    EXPECT_EQ(mesh.localVertices[2].texCoord.u, 1.0f);
    EXPECT_EQ(mesh.localVertices[3].texCoord.v, 1.0f);
    EXPECT_EQ(mesh.localVertices[3].position.w, 1.0f);

    struct Triangle {
        int32_t a, b, c;
        uint32_t attr;
        int material;
    } expected[] = {{0, 1, 2, 0, 0}, {1, 2, 3, 0, 0}, {0, 2, 3, POLY_TWO_SIDED, 1}};
    ASSERT_EQ(mesh.polygonCount, 3);
    for (int i = 0; i < 3; ++i) {
        const MeshPolygon& p = mesh.polygons[i];
        EXPECT_EQ(p.indices[0], expected[i].a) << i;
        EXPECT_EQ(p.indices[1], expected[i].b) << i;
        EXPECT_EQ(p.indices[2], expected[i].c) << i;
        EXPECT_EQ(p.attr, expected[i].attr) << i;
        // Triangles point into the mesh's own material array and local vertex list rather than
        // holding copies.
        EXPECT_EQ(p.material, &mesh.materials[expected[i].material]) << i;
        EXPECT_EQ(p.state, POLY_ACTIVE);
        EXPECT_EQ(p.vertexList, mesh.localVertices);
    }
}

TEST_F(LoadMYF, AcceptsTheFormatsLooseSpellings) {
    struct Case {
        const char* what;
        std::string text;
        int32_t materials, vertices, polygons;
    } cases[] = {
        {"upper-case words",
         "o m FLAT 1 2 3 .5 .5 0 m Gouraud 1 2 3 1 1 1 v 0 0 0 0 0 v 1 0 0 0 0 v 0 1 0 0 0 "
         "p 3 TwoSided 1 0 1 2\n",
         2, 3, 1},
        {"m then v on one line", "o\nm pure 1 2 3 v 0 0 0 .5 .5\n", 1, 1, 0},
        {"m then p on one line",
         "o v 0 0 0 0 0 v 1 0 0 0 0 v 0 1 0 0 0\nm pure 1 2 3 p 3 0 0 1 2\n", 1, 3, 1},
        {"pure material ending the file", "o\nm pure 1 2 3", 1, 0, 0},
        {"only the name", "lonely\n", 0, 0, 0},
        {"empty quoted command ends the file", "o v 0 0 0 0 0 '' v 0 0 0 0 0 nonsense", 0, 1, 0},
        {"unknown commands are skipped", "o x y v 0 0 0 0 0 z\n", 0, 1, 0},
        {"vertices after their polygon",
         "o m pure 1 1 1 p 3 0 0 1 2 v 0 0 0 0 0 v 1 0 0 0 0 "
         "v 0 1 0 0 0\n",
         1, 3, 1},
        {"materials after their polygon",
         "o v 0 0 0 0 0 v 1 0 0 0 0 v 0 1 0 0 0 p 3 0 0 1 2 m pure 9 9 9\n", 1, 3, 1},
        {"the 32nd material", "o" + Repeat(" m pure 1 1 1", 32), 32, 0, 0},
    };
    // Keywords are matched in any case, and line breaks count only as spacing. Unknown one-letter
    // commands are skipped, and an empty quoted word ends reading. Polygons may name vertices and
    // materials defined after them, and 32 materials are still accepted.
    for (const Case& c : cases) {
        Mesh mesh;
        EXPECT_TRUE(mesh.LoadMYF(Write(c.text))) << c.what;
        EXPECT_EQ(mesh.state, MESH_ACTIVE | MESH_VISIBLE) << c.what;
        EXPECT_EQ(mesh.materialCount, c.materials) << c.what;
        EXPECT_EQ(mesh.vertexCount, c.vertices) << c.what;
        EXPECT_EQ(mesh.polygonCount, c.polygons) << c.what;
    }
}

TEST_F(LoadMYF, RefusesBrokenFilesAndKeepsNoDanglingPolygon) {
    // This gives three vertices and one pure material, so each case fails only for its own defect.
    const std::string tri = " v 0 0 0 0 0 v 1 0 0 0 0 v 0 1 0 0 0 m pure 1 1 1";
    struct Case {
        const char* what;
        std::string text;
        int32_t polygons; // left in the mesh
    } cases[] = {
        {"phong shading", "o m phong 1 2 3 .1 .2 .3\n", 0},
        {"two corners", "o" + tri + " p 2 0 0 1\n", 0},
        {"two-letter command", "o mm pure 1 1 1\n", 0},
        {"number as command", "o 5\n", 0},
        {"symbol as command", "o {\n", 0},
        {"number as name", "5 v 0 0 0 0 0\n", 0},
        {"33rd material", "o" + Repeat(" m pure 1 1 1", 33), 0},
        {"missing texture", "o m pure 1 1 1 " + Texture("nowhere.bmp"), 0},
        {"texture that is no image", "o m pure 1 1 1 " + Texture("model.myf"), 0},
        {"misspelled twosided", "o" + tri + " p 3 onesided 0 0 1 2\n", 0},
        {"material number unknown", "o" + tri + " p 3 1 0 1 2\n", 0},
        {"material number negative", "o" + tri + " p 3 -1 0 1 2\n", 0},
        {"material number past 32", "o" + tri + " p 3 40 0 1 2\n", 0},
        {"vertex number too big", "o" + tri + " p 3 0 0 1 2 p 3 0 0 1 3\n", 1},
        {"vertex number negative", "o" + tri + " p 4 0 0 1 2 -1\n", 1},
        {"vertex truncated", "o v 0 0 0 0\n", 0},
        {"corner list truncated", "o" + tri + " p 4 0 0 1 2\n", 1},
        {"absurd corner count", "o" + tri + " p 2000000000 0 0 1 2\n", 0},
        {"word for a colour", "o m pure red 1 1\n", 0},
        {"string for a coefficient", "o m flat 1 1 1 '.5' 1 1\n", 0},
    };
    // The polygons column counts triangles stored before the bad input. With "p 4 0 0 1 2 -1",
    // triangle (0, 1, 2) is already stored when -1 is read, so one triangle stays.
    for (const Case& c : cases) {
        Mesh mesh;
        EXPECT_FALSE(mesh.LoadMYF(Write(c.text))) << c.what;
        // A failure leaves state 0 even when materials, vertices or triangles read before it stay
        // in the lists.
        EXPECT_EQ(mesh.state, 0u) << c.what;
        EXPECT_EQ(mesh.polygonCount, c.polygons) << c.what;
        // The material count stays within the limit even when the extra material is what failed.
        EXPECT_LE(mesh.materialCount, MESH_MAX_MATERIALS) << c.what;
        // What the sample does after a failed load must stay inside the lists.
        mesh.ComputeNormals();
        mesh.ComputeRadii();
    }
    Mesh mesh;
    // A model file that does not exist also fails the load.
    EXPECT_FALSE(mesh.LoadMYF(files.Path("missing.myf")));
}

TEST_F(LoadMYF, LargeModelsKeepCapacitiesInStepsOf64) {
    const int vertices = 5000;
    // The text holds one Gouraud material and 5000 vertices whose y alternates between 0 and 1. A
    // strip of 4998 triangles then joins each run of three consecutive vertices.
    std::string text = "strip m gouraud 9 9 9 1 1 1\n";
    for (int i = 0; i < vertices; ++i)
        text += "v " + std::to_string(i) + " " + std::to_string(i % 2) + " 0 0 0\n";
    for (int i = 0; i + 2 < vertices; ++i)
        text += "p 3 0 " + std::to_string(i) + " " + std::to_string(i + 1) + " " +
                std::to_string(i + 2) + "\n";
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadMYF(Write(text)));
    EXPECT_EQ(mesh.vertexCount, vertices);
    EXPECT_EQ(mesh.polygonCount, vertices - 2);
    // Both capacities are multiples of 64. The bound 2 x 5000 + 64 = 10064 checks that the vertex
    // array grew to no more than about twice what it holds.
    EXPECT_EQ(mesh.vertexCapacity % 64, 0);
    EXPECT_EQ(mesh.polygonCapacity % 64, 0);
    EXPECT_LT(mesh.vertexCapacity, 2 * vertices + 64);
    // After all the growth, the first triangle still points at the final vertex array.
    EXPECT_EQ(mesh.polygons[0].vertexList, mesh.localVertices);
    EXPECT_EQ(mesh.localVertices[4999].position.x, 4999.0f);
}

TEST_F(LoadMYF, ColourChannelsSaturate) {
    Mesh mesh;
    // Out-of-range channels clamp: -5 gives 0 and 300 gives 255. Hexadecimal 0x7f is read as 127.
    ASSERT_TRUE(mesh.LoadMYF(Write("o m pure -5 300 0x7f\n")));
    EXPECT_EQ(mesh.materials[0].color.r, 0);
    EXPECT_EQ(mesh.materials[0].color.g, 255);
    EXPECT_EQ(mesh.materials[0].color.b, 127);
    EXPECT_EQ(mesh.materials[0].packedColor, PackRGB888(0, 255, 127));
}

TEST_F(LoadMYF, LoadChoosesTheReaderByExtension) {
    const std::string square = "square 4 2 -1 -1 0 1 -1 0 1 1 0 -1 1 0 0 3 0 1 2 1 3 0 2 3\n";
    struct Case {
        const char* name;
        bool loads;
    } cases[] = {{"a.PLG", true}, {"a.plx", true},  {"a.MyF", false},
                 {"a", false},    {"a.obj", false}, {"a.plg.txt", false}};
    // The same PLG text goes under each name, so only the extension decides the reader. .PLG and
    // .plx load. .MyF sends the PLG text to the MYF reader, which rejects the number after the
    // name. No extension, .obj and .plg.txt are refused.
    for (const Case& c : cases) {
        Mesh mesh;
        EXPECT_EQ(mesh.Load(files.Write(c.name, square)), c.loads) << c.name;
        EXPECT_EQ(mesh.vertexCount, c.loads ? 4 : 0) << c.name;
    }
    Mesh mesh;
    EXPECT_TRUE(mesh.Load(files.Write("b.MYF", "o v 1 2 3 4 5\n")));
    EXPECT_EQ(mesh.vertexCount, 1);
}

TEST_F(LoadMYF, ReloadingFreesTexturesItReplaces) {
    const std::string textured = "o m pure 1 1 1 " + Texture("globe.bmp") + "\n";
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadMYF(Write(textured)));
    // After Reset, no material keeps its texture, so the next load starts from none.
    mesh.Reset();
    EXPECT_EQ(mesh.materials[0].texture, nullptr);
    ASSERT_TRUE(mesh.LoadMYF(Write(textured)));
    // A PLG load over the textured MYF mesh leaves material 0 without a texture.
    ASSERT_TRUE(mesh.LoadPLG(files.Write("s.plg", "s 3 1 0 0 0 1 0 0 0 1 0 0 3 0 1 2\n")));
    EXPECT_EQ(mesh.materials[0].texture, nullptr);
    // The leak checker of the sanitizer build sees any texture left behind.
}

} // namespace

namespace {

// Each model reader, and a texture the model names, must refuse at once what
// is not a regular file: a named pipe used to hang the load for ever.
TEST_F(LoadMYF, ModelsAndTexturesThatAreNoRegularFilesFailAtOnce) {
    // Each extension gets its own subfolder, named by the extension without its dot, so the files
    // made for different readers never share a path.
    for (const char* extension : {".myf", ".plg", ".plx"}) {
        std::string folder = files.dir.File(extension + 1);
        std::filesystem::create_directory(folder);
        for (const NonRegularFile& file : MakeNonRegularFiles(folder, extension)) {
            SCOPED_TRACE(file.what + " as " + extension);
            Mesh mesh;
            ModelLoadReport report;
            EXPECT_FALSE(mesh.Load(file.path.c_str(), report));
            EXPECT_EQ(mesh.state, 0u);
            // An empty file is a regular file, so it fails for another reason and its error text
            // is not checked.
            if (file.what != "empty file") {
                EXPECT_STREQ(report.error.CStr(), "not a regular file");
            }
        }
    }
    // The same kinds of file, named as a texture, must also make an MYF load fail.
    for (const NonRegularFile& file : MakeNonRegularFiles(files.dir.path.string(), ".bmp")) {
        SCOPED_TRACE(file.what + " as texture");
        Mesh mesh;
        EXPECT_FALSE(mesh.LoadMYF(Write("o m pure 1 1 1 '" + file.path + "'\n")));
    }
}

} // namespace
