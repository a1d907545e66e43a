// Row vector times matrix over a vertex array, the per-vertex step of every
// transform stage, next to copying the same bytes with memcpy: no transform
// can move the vertices faster than a plain copy.
#include "math/Matrix4.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

std::vector<Vector4> Vertices(int64_t n) {
    std::vector<Vector4> v(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] =
            Vector4(static_cast<float>(i % 13), static_cast<float>(i % 7), 1.0f, 1.0f);
    return v;
}

void BM_VectorTimesMatrix(benchmark::State& state) {
    const auto n = state.range(0);
    std::vector<Vector4> in = Vertices(n), out(in.size());
    Matrix4 m;
    Multiply(Matrix4::RotationY(0.05f), Matrix4::Translation(Vector3(0, 0, 4)), m);
    for (auto _ : state) {
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = in[i] * m;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * static_cast<int64_t>(sizeof(Vector4)));
}
BENCHMARK(BM_VectorTimesMatrix)->Arg(1024)->Arg(65536);

void BM_CopyVertices(benchmark::State& state) {
    const auto n = state.range(0);
    std::vector<Vector4> in = Vertices(n), out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(Vector4));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * n * static_cast<int64_t>(sizeof(Vector4)));
}
BENCHMARK(BM_CopyVertices)->Arg(1024)->Arg(65536);

} // namespace
