#include "scenes/ModelViewer.h"

#include "display/Display.h"
#include "display/PixelFormat.h"
#include "input/Mouse.h"
#include "math/Matrix4.h"
#include "model/Mesh.h"
#include "model/ModelLoadReport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Radians turned per mouse step while dragging.
constexpr float kDragTurn = 0.01f;
// Units the model moves along z per notch of the wheel (120 per notch).
constexpr float kWheelStep = 0.25f;
constexpr int32_t kWheelNotch = 120;
// How near and far the wheel may take the model's centre: the camera stands
// at z -4 with its near plane 1 in front of it, so the fitted model never
// reaches the near plane, and stays well inside the far one.
constexpr float kNearestZ = -2.0f;
constexpr float kFarthestZ = 5.0f;
// Under the frame-rate text at (10, 10).
constexpr int32_t kInfoX = 10;
constexpr int32_t kInfoY = 30;

// "1 triangle", "12 triangles".
std::string Counted(int32_t count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::unique_ptr<Scene> MakeViewer(const SceneSettings& settings) {
    auto viewer = std::make_unique<ModelViewer>(settings.model);
    viewer->renderList.perspectiveTexturing = settings.perspective;
    return viewer;
}

const SceneEntry kViewer = {"viewer", "the model named by --model, fitted to the view", MakeViewer};

} // namespace

ModelViewer::ModelViewer(const char* file) : SampleScene(SceneKind::Globe, file) {}

void ModelViewer::SetUp(App& app) {
    SampleScene::SetUp(app);
    if (FitToSphere(model, VIEWER_MODEL_RADIUS))
        model.ComputeRadii();
    std::string line = std::string(FileName(modelFile).CStr()) + ": " +
                       Counted(model.polygonCount, "triangle") + ", " +
                       Counted(model.MaterialTotal(), "material");
    infoLine = String(line.c_str());
}

void ModelViewer::Toggles(App&) {
    ReadToggles();
    if (Mouse::buttons[0] & 0x80) {
        // Dragging right turns the front to the right, as the right arrow
        // does; dragging down tips it down, as the down arrow does.
        if (Mouse::dx != 0)
            model.Transform(Matrix4::RotationY(-kDragTurn * float(Mouse::dx)),
                            TRANSFORM_LOCAL_ONLY);
        if (Mouse::dy != 0)
            model.Transform(Matrix4::RotationX(-kDragTurn * float(Mouse::dy)),
                            TRANSFORM_LOCAL_ONLY);
    }
    if (Mouse::dz != 0) {
        float z = model.worldPos.z - kWheelStep * float(Mouse::dz) / float(kWheelNotch);
        model.worldPos.z = std::clamp(z, kNearestZ, kFarthestZ);
    }
}

void ModelViewer::Draw(App& app) {
    SampleScene::Draw(app);
    Display::backBuffer.DrawText(infoLine, kInfoX, kInfoY, PackColor(0, 0, 255));
}

const SceneEntry& ModelViewerScene() {
    return kViewer;
}

bool FitToSphere(Mesh& mesh, float radius) {
    std::vector<bool> used(size_t(mesh.vertexCount), false);
    for (int32_t i = 0; i < mesh.polygonCount; ++i)
        for (int32_t index : mesh.polygons[i].indices)
            if (index >= 0 && index < mesh.vertexCount)
                used[size_t(index)] = true;
    float low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (int32_t i = 0; i < mesh.vertexCount; ++i) {
        if (!used[size_t(i)])
            continue;
        const Vector4& p = mesh.localVertices[i].position;
        const float xyz[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], xyz[k]);
            high[k] = std::max(high[k], xyz[k]);
        }
    }
    const double centre[3] = {(double(low[0]) + high[0]) / 2, (double(low[1]) + high[1]) / 2,
                              (double(low[2]) + high[2]) / 2};
    double reach = 0;
    for (int32_t i = 0; i < mesh.vertexCount; ++i) {
        if (!used[size_t(i)])
            continue;
        const Vector4& p = mesh.localVertices[i].position;
        const double d[3] = {p.x - centre[0], p.y - centre[1], p.z - centre[2]};
        reach = std::max(reach, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    }
    if (!(reach > 0) || !std::isfinite(reach))
        return false;
    const double scale = radius / reach;
    for (int32_t i = 0; i < mesh.vertexCount; ++i) {
        Vector4& p = mesh.localVertices[i].position;
        p.x = float((p.x - centre[0]) * scale);
        p.y = float((p.y - centre[1]) * scale);
        p.z = float((p.z - centre[2]) * scale);
    }
    return true;
}

bool CheckModelFile(const char* file, std::FILE* errors) {
    // Materials and textures are made in a screen format; any will do here,
    // the scene loads the model again once the display has chosen its own.
    SelectPixelFormat(32);
    Mesh mesh;
    ModelLoadReport report;
    bool loaded = mesh.Load(String(file), report);
    for (const String& warning : report.warnings)
        std::fprintf(errors, "tarnwick: %s: warning: %s\n", file, warning.CStr());
    if (report.DroppedPolygons() > 0)
        std::fprintf(errors,
                     "tarnwick: %s: warning: %d polygons left out (%d with a corner beyond the "
                     "vertex list, %d at a NaN or infinite coordinate, %d with no area)\n",
                     file, report.DroppedPolygons(), report.outOfRangePolygons,
                     report.nonFinitePolygons, report.degeneratePolygons);
    if (!loaded)
        std::fprintf(errors, "tarnwick: %s: %s\n", file, report.error.CStr());
    SelectPixelFormat(0);
    return loaded;
}
