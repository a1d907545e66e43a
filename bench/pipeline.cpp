// Each geometric stage of a frame on a 100,000-triangle sphere, in triangles
// per second, beside a plain copy of the same vertex bytes: the memory floor
// every stage that touches all three vertices of every triangle pays.
#include "display/PixelFormat.h"
#include "model/Mesh.h"
#include "render/RenderList.h"
#include "scene/Camera.h"
#include "scene/LightTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Rows step theta from 0 to pi and columns step phi from 0 to 2 pi, so the grid holds (224 + 1) x
// (224 + 1) = 50,625 vertices. The first and last column fall on the same points.
constexpr int kRings = 224;
constexpr int kSegments = 224; // 2 x 224 x 224 = 100,352 triangles

// Fills the mesh with a unit sphere's vertex grid, one shared material and two triangles per grid
// cell. It then marks the mesh active and visible and derives its normals and radii.
void BuildSphere(Mesh& mesh, int32_t shading) {
    // The loop below writes straight through localVertices[vertexCount++], so room for every grid
    // vertex is reserved first.
    mesh.ReserveVertices((kRings + 1) * (kSegments + 1));
    for (int r = 0; r <= kRings; ++r) {
        // Row 0 has theta 0 and so y = cos(0) = 1, the top. Row kRings has y = -1.
        float theta = 3.14159265f * r / kRings;
        for (int s = 0; s <= kSegments; ++s) {
            float phi = 2 * 3.14159265f * s / kSegments;
            Vertex& v = mesh.localVertices[mesh.vertexCount++];
            v.position = Vector4(std::sin(theta) * std::cos(phi), std::cos(theta),
                                 std::sin(theta) * std::sin(phi), 1);
        }
    }
    // Every polygon points at this one material. Any shading value other than SHADE_FLAT gets
    // Gouraud.
    Material& m = mesh.materials[0];
    mesh.materialCount = 1;
    if (shading == SHADE_FLAT)
        m.SetFlat(Color(200, 180, 160, 255), 0.3f, 0.7f, 0.0f, nullptr, false);
    else
        m.SetGouraud(Color(200, 180, 160, 255), 0.3f, 0.7f, 0.0f, nullptr, false);
    mesh.ReservePolygons(2 * kRings * kSegments);
    // Row-major indexing, kSegments + 1 = 225 vertices per row: index(1, 0) = 225.
    auto index = [](int r, int s) { return r * (kSegments + 1) + s; };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Each cell splits along its (r, s + 1) to (r + 1, s) diagonal. For r = s = 0 the
            // triangles are {0, 1, 225} and {1, 226, 225}.
            const int32_t quad[2][3] = {{index(r, s), index(r, s + 1), index(r + 1, s)},
                                        {index(r, s + 1), index(r + 1, s + 1), index(r + 1, s)}};
            for (const auto& corners : quad) {
                MeshPolygon& p = mesh.polygons[mesh.polygonCount++];
                p.state = POLY_ACTIVE;
                // Indices resolve against the local vertex array.
                p.vertexList = mesh.localVertices;
                std::copy(corners, corners + 3, p.indices);
                p.material = &m;
            }
        }
    mesh.state = MESH_ACTIVE | MESH_VISIBLE;
    // Normals and radii are computed only once all vertices and polygons are in place.
    mesh.ComputeNormals();
    mesh.ComputeRadii();
}

// The sample's scene around a big sphere: camera, two lights, a filled list.
struct Scene {
    // Sets up the pixel format, the lights (ambient plus one infinite light) and the camera
    // matrices, then builds the sphere. It moves the sphere to world space, inserts it into the
    // list and keeps a copy of the inserted records.
    explicit Scene(int32_t shading = SHADE_GOURAUD) {
        SelectPixelFormat(32);
        ClearLights();
        NewLight()->SetAmbient(Color(255, 255, 255, 0));
        NewLight()->SetInfinite(Color(0, 0, 0, 0), Color(255, 255, 255, 0), Vector4(-1, -1, 1, 1));
        camera.SetEuler(Vector4(0, 0, -4, 1), 0, 0, 0, 1, 10, 1.5707964f, 800, 600, 3);
        camera.BuildMatrices();
        BuildSphere(mesh, shading);
        mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
        list.InsertMesh(mesh);
        // This snapshot is what Restore copies back, so it must be taken after InsertMesh and
        // before any stage edits the list.
        pristine.assign(list.polygons, list.polygons + list.count);
    }
    // Puts the inserted world-space records back for stages that work in place.
    void Restore() { std::copy(pristine.begin(), pristine.end(), list.polygons); }

    Camera camera;
    Mesh mesh;
    RenderList list;
    std::vector<RenderPolygon> pristine;
};

// Reported as a rate: iterations times triangles, divided by the run's time.
void Report(benchmark::State& state, int64_t triangles) {
    state.counters["triangles/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * triangles), benchmark::Counter::kIsRate);
}

void BM_CopyVertexBytes(benchmark::State& state) {
    Scene scene;
    // Three vertices' bytes per triangle in the list, the data any per-vertex stage must at least
    // read.
    const size_t bytes = sizeof(Vertex) * 3 * static_cast<size_t>(scene.list.count);
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        // DoNotOptimize and ClobberMemory keep the copy from being dropped as unused.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    Report(state, scene.list.count);
}

void BM_Transform(benchmark::State& state) {
    Scene scene;
    // Every iteration applies this same 0.05 rotation to the same mesh.
    const Matrix4 spin = Matrix4::RotationY(0.05f);
    for (auto _ : state)
        scene.mesh.Transform(spin, TRANSFORM_LOCAL_ONLY);
    Report(state, scene.mesh.polygonCount);
}

void BM_LocalToWorld(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
    Report(state, scene.mesh.polygonCount);
}

void BM_Cull(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.mesh.Cull(scene.camera));
    Report(state, scene.mesh.polygonCount);
}

void BM_InsertMesh(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Reset before each insert so the list holds one mesh's polygons rather than growing every
        // iteration.
        scene.list.Reset();
        scene.list.InsertMesh(scene.mesh);
    }
    Report(state, scene.list.count);
}

void BM_RemoveBackfaces(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // RemoveBackfaces edits the list in place. The copy-back runs untimed so that every timed
        // call starts from the same inserted records.
        state.PauseTiming();
        scene.Restore();
        state.ResumeTiming();
        scene.list.RemoveBackfaces(scene.camera);
    }
    Report(state, scene.list.count);
}

void BM_Light(benchmark::State& state) {
    // range(0) is the shading mode, SHADE_FLAT or SHADE_GOURAUD, as registered below.
    Scene scene(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        scene.list.Light();
    Report(state, scene.list.count);
}

void BM_WorldToCamera(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Restore();
        state.ResumeTiming();
        scene.list.WorldToCamera(scene.camera);
    }
    Report(state, scene.list.count);
}

void BM_Sort(benchmark::State& state) {
    Scene scene;
    // Done once outside the timed loop, so Sort is timed on camera-space records.
    scene.list.WorldToCamera(scene.camera);
    for (auto _ : state)
        scene.list.Sort(false);
    Report(state, scene.list.count);
}

void BM_CameraToScreen(benchmark::State& state) {
    Scene scene;
    scene.list.WorldToCamera(scene.camera);
    // The snapshot is retaken here so that Restore brings back camera-space records, which
    // CameraToScreen is timed on.
    scene.pristine.assign(scene.list.polygons, scene.list.polygons + scene.list.count);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Restore();
        state.ResumeTiming();
        scene.list.CameraToScreen(scene.camera);
    }
    Report(state, scene.list.count);
}

// The whole geometric part of the sample's frame, as it runs every frame.
void BM_Chain(benchmark::State& state) {
    Scene scene;
    const Matrix4 spin = Matrix4::RotationY(0.05f);
    for (auto _ : state) {
        Mesh& mesh = scene.mesh;
        RenderList& list = scene.list;
        mesh.Transform(spin, TRANSFORM_LOCAL_ONLY);
        list.Reset();
        // Clears the mesh's per-frame state before LocalToWorld and Cull, just as the sample does
        // each frame.
        mesh.ResetFrameState();
        mesh.LocalToWorld(TRANSFORM_LOCAL_TO_TRANS);
        mesh.Cull(scene.camera);
        list.InsertMesh(mesh);
        list.RemoveBackfaces(scene.camera);
        list.Light();
        list.WorldToCamera(scene.camera);
        list.Sort(false);
        list.CameraToScreen(scene.camera);
    }
    // Counts every triangle of the mesh, including those Cull or RemoveBackfaces drop.
    Report(state, scene.mesh.polygonCount);
}

} // namespace

BENCHMARK(BM_CopyVertexBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalToWorld)->Unit(benchmark::kMillisecond);
// Left in the default unit, unlike the other stages.
BENCHMARK(BM_Cull);
BENCHMARK(BM_InsertMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveBackfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Light)->Arg(SHADE_FLAT)->Arg(SHADE_GOURAUD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldToCamera)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CameraToScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chain)->Unit(benchmark::kMillisecond);
