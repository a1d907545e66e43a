// The model viewer: fitting a model to the view, and the program run with
// --model on real files of every format, each frame compared with a
// reference frame made by this test (TARNWICK_UPDATE_REFERENCES=1) and
// checked by eye.
#include "scenes/ModelViewer.h"
#include "PillowImage.h"
#include "SceneFrames.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "TempPath.h"
#include "app/App.h"
#include "math/Matrix4.h"
#include "model/Mesh.h"
#include "raster/ZBuffer.h"
#include "scene/LightTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

std::string ModelFixture(const std::string& name) {
    return std::string(TARNWICK_TEST_DATA) + "/models/" + name;
}

void AddTriangle(Mesh& mesh, const Vector4 (&corners)[3]) {
    mesh.ReserveVertices(mesh.vertexCount + 3);
    mesh.ReservePolygons(mesh.polygonCount + 1);
    MeshPolygon& p = mesh.polygons[mesh.polygonCount++];
    p.state = POLY_ACTIVE;
    p.vertexList = mesh.localVertices;
    for (int k = 0; k < 3; ++k) {
        p.indices[k] = mesh.vertexCount;
        mesh.localVertices[mesh.vertexCount++].position = corners[k];
    }
}

TEST(ModelViewer, FitToSphereCentresAndScalesKeepingProportions) {
    Mesh mesh;
    // A box from (10, 20, 30) to (14, 22, 31), and a far vertex no polygon uses.
    AddTriangle(mesh, {Vector4(10, 20, 30, 1), Vector4(14, 20, 30, 1), Vector4(14, 22, 31, 1)});
    mesh.ReserveVertices(mesh.vertexCount + 1);
    mesh.localVertices[mesh.vertexCount++].position = Vector4(1000, 0, 0, 1);
    ASSERT_TRUE(FitToSphere(mesh, 0.9f));
    // Centre (12, 21, 30.5); the farthest corners lie sqrt(4 + 1 + 0.25) away.
    const float scale = 0.9f / std::sqrt(5.25f);
    const Vector4& first = mesh.localVertices[0].position;
    EXPECT_NEAR(first.x, -2 * scale, 1e-5f);
    EXPECT_NEAR(first.y, -1 * scale, 1e-5f);
    EXPECT_NEAR(first.z, -0.5f * scale, 1e-5f);
    mesh.ComputeRadii();
    EXPECT_NEAR(mesh.maxRadius, scale * std::sqrt(988.0f * 988 + 21 * 21 + 30.5f * 30.5f), 1e-2f)
        << "unused vertices move along with the rest";

    Mesh flat;
    AddTriangle(flat, {Vector4(1, 1, 1, 1), Vector4(1, 1, 1, 1), Vector4(1, 1, 1, 1)});
    EXPECT_FALSE(FitToSphere(flat, 0.9f)) << "a model with no extent stays as it is";
    EXPECT_EQ(flat.localVertices[0].position.x, 1.0f);
}

class ModelViewerApp : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ClearLights();
    }
    void TearDown() override {
        ClearLights();
        zBuffer.Destroy();
        ShellTest::TearDown();
    }
};

// Dragging with the left button turns the model about y (across) and x
// (down) by 0.01 radians per step; the wheel moves it 0.25 per notch, within
// its limits; without the button, motion turns nothing.
TEST_F(ModelViewerApp, DraggingTurnsTheModelAndTheWheelMovesIt) {
    std::string file = ModelFixture("cube.obj");
    ModelViewer viewer(file.c_str());
    AppOptions options;
    options.scene = &viewer;
    App app(options);
    ASSERT_TRUE(app.Init());
    Mesh& model = viewer.model;
    ASSERT_EQ(model.polygonCount, 12);
    EXPECT_NEAR(model.maxRadius, VIEWER_MODEL_RADIUS, 1e-4f);
    const Vector4 before = model.localVertices[0].position;

    platform::ScriptedInput::mouse.x = 30;
    app.Frame();
    EXPECT_EQ(model.localVertices[0].position.x, before.x) << "no button, no turn";

    // Each read takes the motion since the last one.
    platform::ScriptedInput::mouse.x = 30;
    platform::ScriptedInput::mouse.buttons[0] = 0x80;
    app.Frame();
    Vector4 turned = before * Matrix4::RotationY(-0.3f);
    EXPECT_NEAR(model.localVertices[0].position.x, turned.x, 1e-5f);
    EXPECT_NEAR(model.localVertices[0].position.z, turned.z, 1e-5f);

    platform::ScriptedInput::mouse = platform::MouseState{};
    platform::ScriptedInput::mouse.z = 2 * platform::kWheelDelta;
    app.Frame();
    EXPECT_FLOAT_EQ(model.worldPos.z, -0.5f);
    platform::ScriptedInput::mouse.z = -1000 * platform::kWheelDelta;
    app.Frame();
    EXPECT_FLOAT_EQ(model.worldPos.z, 5.0f);
}

class ModelViewerFrames : public scene_frames::SceneTest {};

// The info line counts the materials the model is drawn with, and W, the
// sample's wire-frame key, switches material 0, which is one of them: also
// where the file holds an unused default material first (as assimp's OBJ,
// Collada and 3DS files of this cube do).
TEST_F(ModelViewerFrames, ImportedModelsCountTheirOwnMaterialsAndWDrawsThemAsLines) {
    using scene_frames::Frame;
    for (const char* file : {"cube.obj", "cube.dae", "cube.3ds"}) {
        SCOPED_TRACE(file);
        const std::string path = ModelFixture(file);
        int lit[2] = {0, 0};
        for (bool wired : {false, true}) {
            ResetShell();
            ClearLights();
            if (wired)
                platform::ScriptedInput::keys[platform::DIK_W] = 0x80;
            ModelViewer viewer(path.c_str());
            App app;
            app.options.scene = &viewer;
            Run(app, 32, scene_frames::kAssets, 1);
            EXPECT_STREQ(viewer.infoLine.CStr(),
                         (std::string(file) + ": 12 triangles, 1 material").c_str());
            EXPECT_EQ(viewer.model.materials[0].wireframe, wired);
            lit[wired] = Frame::Presented().CountLit();
        }
        EXPECT_GT(lit[0], 0);
        EXPECT_LT(lit[1], lit[0] / 3) << "edges only";
    }
}

#ifdef TARNWICK_PROGRAM
struct ProgramRun {
    int exitCode = -1;
    std::string errors;
};

// Runs the program with a time limit, so a model that made it wait forever
// fails the test instead of hanging it.
ProgramRun RunProgram(const std::string& arguments, const std::string& folder) {
    std::string errors = UniqueTempPath(".txt");
    std::string command = "cd '" + folder + "' && timeout 60 " + std::string(TARNWICK_PROGRAM) +
                          " " + arguments + " >/dev/null 2>'" + errors + "'";
    int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    std::remove(errors.c_str());
    return run;
}

// Pixels that differ between two PNG files outside the frame-rate text's
// row, as Pillow reads them; -1 when either cannot be read.
int DifferingPixels(const std::string& a, const std::string& b) {
    std::string command = std::string(PillowImage::kPython) +
                          " -c \"import sys; from PIL import Image, ImageChops; "
                          "a, b = (Image.open(p).convert('RGB') for p in sys.argv[1:3]); "
                          "d = ImageChops.difference(a, b) if a.size == b.size else None; "
                          "print(-1 if d is None else sum(1 for i, p in enumerate(d.getdata()) "
                          "if any(p) and i >= 28 * a.width))\" '" +
                          a + "' '" + b + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    int count = -1;
    if (pipe) {
        if (std::fscanf(pipe, "%d", &count) != 1)
            count = -1;
        pclose(pipe);
    }
    return count;
}

// Each format's file of the same turned cube draws centred and fitted, its
// texture the right way round (the letter F on the front face reads upright
// and unmirrored), with "FILE: 12 triangles, 1 material" under the frame rate.
TEST(ModelViewerProgram, EveryFormatDrawsAsItsReferenceFrame) {
    if (!PillowImage::Available())
        GTEST_SKIP() << "Pillow is not installed";
    const char* files[] = {"cube.obj", "cube.gltf",       "cube.glb",      "cube.ply",
                           "cube.dae", "cube-binary.stl", "cube-ascii.stl"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        std::string shot = UniqueTempPath(".png");
        ProgramRun run = RunProgram(std::string("--headless --frames 1 --model ") + file +
                                        " --screenshot " + shot,
                                    ModelFixture(""));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        std::string reference = ModelFixture(std::string("frames/") + file + ".png");
        if (std::getenv("TARNWICK_UPDATE_REFERENCES")) {
            std::rename(shot.c_str(), reference.c_str());
            continue;
        }
        EXPECT_EQ(DifferingPixels(shot, reference), 0) << shot << " against " << reference;
        std::remove(shot.c_str());
    }
}

// Whatever cannot be shown ends the program before a window opens, with exit
// code 1 and one line naming the file and the reason.
TEST(ModelViewerProgram, ModelsThatCannotBeShownEndTheProgramWithTheirReason) {
    TempDir dir;
    mkfifo(dir.File("pipe.obj").c_str(), 0644);
    std::filesystem::create_directory(dir.File("folder"));
    std::filesystem::create_directory(dir.File("folder.plg"));
    std::ofstream(dir.File("lost.myf")) << "thing\nm flat 1 2 3 0.2 0.8 0 'gone.bmp'\n";
    struct Case {
        std::string file;
        const char* reason;
    } cases[] = {
        {ModelFixture("missing.obj"), "no such file"},
        {ModelFixture("broken/empty.stl"), ""},
        {ModelFixture("broken/cut.glb"), ""},
        {ModelFixture("broken/lines.obj"), "no triangles to draw"},
        {dir.File("pipe.obj"), "not a regular file"},
        {dir.File("folder"), "not a regular file"},
        {dir.File("folder.plg"), "not a regular file"},
        {dir.File("missing.myf"), "no such file"},
        {dir.File("lost.myf"), "texture 'gone.bmp' cannot be loaded"},
    };
    for (const Case& c : cases) {
        for (const char* fit : {"", " --no-fit"}) {
            ProgramRun run =
                RunProgram("--headless --frames 1 --model '" + c.file + "'" + fit, dir.path);
            EXPECT_EQ(run.exitCode, 1) << c.file << fit;
            std::string start = "tarnwick: " + c.file + ": ";
            EXPECT_EQ(run.errors.compare(0, start.size(), start), 0) << run.errors;
            EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
            EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        }
    }
}

TEST(ModelViewerProgram, AnImportedTextureThatCannotLoadLeavesOneWarning) {
    TempDir dir;
    std::ofstream(dir.File("model.obj")) << "mtllib model.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\n"
                                            "usemtl red\nf 1/1 2/1 3/1\n";
    std::ofstream(dir.File("model.mtl")) << "newmtl red\nKd 1 0 0\nmap_Kd gone.png\n";
    ProgramRun run = RunProgram("--headless --frames 1 --model model.obj", dir.path);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "tarnwick: model.obj: warning: texture 'gone.png' cannot be loaded; its "
                          "polygons are drawn untextured\n");
}
#endif

} // namespace
