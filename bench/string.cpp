// Building a String by appends, next to std::string doing the same: the
// standard string's growth is the plain baseline.
#include "core/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void BM_StringAppendChar(benchmark::State& state) {
    const auto n = state.range(0);
    for (auto _ : state) {
        String s;
        for (int64_t i = 0; i < n; ++i)
            s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s.CStr());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StringAppendChar)->Arg(16)->Arg(256)->Arg(4096);

void BM_StdStringAppendChar(benchmark::State& state) {
    const auto n = state.range(0);
    for (auto _ : state) {
        std::string s;
        for (int64_t i = 0; i < n; ++i)
            s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdStringAppendChar)->Arg(16)->Arg(256)->Arg(4096);

// The sample's per-frame text: a word and a float.
void BM_StringAppendTextAndFloat(benchmark::State& state) {
    for (auto _ : state) {
        String s("fps ");
        s += 59.94f;
        s += " frames";
        benchmark::DoNotOptimize(s.CStr());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StringAppendTextAndFloat);

void BM_StdStringAppendTextAndFloat(benchmark::State& state) {
    for (auto _ : state) {
        std::string s("fps ");
        char number[64];
        std::snprintf(number, sizeof number, "%f", 59.94);
        s += number;
        s += " frames";
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdStringAppendTextAndFloat);

} // namespace
