// Importing a 100 000-triangle OBJ, next to assimp alone reading the same
// file with the same post-processing in the same run: the difference is
// the engine's part (reading the file whole, checking every face before and
// every triangle after the library's steps, building the mesh), and, by
// default, handing the result back from the child process the library runs in.
#include "display/PixelFormat.h"
#include "model/ImportInChild.h"
#include "model/Mesh.h"
#include "model/ModelLoadReport.h"
#include "model/assimp/AssimpReader.h"

#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int kColumns = 250;
constexpr int kRows = 200; // 250 x 200 quads = 100 000 triangles

// A textured sphere as modelling programs write OBJ: positions, texture
// coordinates and normals, faces as quads.
struct SphereObj {
    std::string path = "/tmp/tarnwick-bench-sphere-" + std::to_string(getpid()) + ".obj";
    SphereObj() {
        FILE* f = std::fopen(path.c_str(), "w");
        const double pi = 3.14159265358979;
        for (int r = 0; r <= kRows; ++r) {
            for (int c = 0; c <= kColumns; ++c) {
                double lat = pi * r / kRows - pi / 2, lon = 2 * pi * c / kColumns;
                double x = std::cos(lat) * std::cos(lon), y = std::sin(lat),
                       z = std::cos(lat) * std::sin(lon);
                std::fprintf(f, "v %.6f %.6f %.6f\nvt %.6f %.6f\nvn %.6f %.6f %.6f\n", x, y, z,
                             double(c) / kColumns, double(r) / kRows, x, y, z);
            }
        }
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                int a = r * (kColumns + 1) + c + 1, b = a + 1, d = a + kColumns + 1, e = d + 1;
                std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, e, e,
                             e, d, d, d);
            }
        }
        std::fclose(f);
    }
    ~SphereObj() { std::remove(path.c_str()); }
};

const SphereObj& Sphere() {
    static SphereObj sphere;
    return sphere;
}

void BM_AssimpAloneImportsTheObj(benchmark::State& state) {
    const std::string& path = Sphere().path;
    size_t triangles = 0;
    for (auto _ : state) {
        Assimp::Importer importer;
        importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                                    aiPrimitiveType_POINT | aiPrimitiveType_LINE);
        const aiScene* scene = importer.ReadFile(path, AssimpPostProcessing());
        triangles = scene ? scene->mMeshes[0]->mNumFaces : 0;
        benchmark::DoNotOptimize(scene);
    }
    state.counters["triangles"] = double(triangles);
    state.counters["triangles/s"] =
        benchmark::Counter(double(triangles), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AssimpAloneImportsTheObj)->Unit(benchmark::kMillisecond)->UseRealTime();

// state.range(0): 1 runs the library in a child process (the default), 0 in
// this one, where the CPU time counts all of the work.
void BM_EngineImportsTheObj(benchmark::State& state) {
    importInChildProcess = state.range(0) != 0;
    SelectPixelFormat(32);
    String path(Sphere().path.c_str());
    int32_t triangles = 0;
    double bytesPerTriangle = 0;
    for (auto _ : state) {
        Mesh mesh;
        ModelLoadReport report;
        if (!mesh.Load(path, report))
            state.SkipWithError(report.error.CStr());
        triangles = mesh.polygonCount;
        // What the mesh keeps: both vertex lists and the triangles.
        bytesPerTriangle = double(size_t(mesh.vertexCapacity) * 2 * sizeof(Vertex) +
                                  size_t(mesh.polygonCapacity) * sizeof(MeshPolygon)) /
                           triangles;
    }
    state.counters["triangles"] = triangles;
    state.counters["mesh bytes/triangle"] = bytesPerTriangle;
    state.counters["triangles/s"] =
        benchmark::Counter(double(triangles), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EngineImportsTheObj)
    ->ArgName("child")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
