// Building a String by appends, next to std::string doing the same: the
// standard string's growth is the plain baseline.
#include "core/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const char* Text(const String& s) {
    return s.CStr();
}
const char* Text(const std::string& s) {
    return s.c_str();
}

template <typename Str> void BM_AppendChar(benchmark::State& state) {
    const auto n = state.range(0);
    for (auto _ : state) {
        Str s;
        for (int64_t i = 0; i < n; ++i)
            s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(Text(s));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK_TEMPLATE(BM_AppendChar, String)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK_TEMPLATE(BM_AppendChar, std::string)->Arg(16)->Arg(256)->Arg(4096);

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
