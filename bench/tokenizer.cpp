// The tokenizer's throughput on a large generated model file, next to
// reading the same file byte by byte through the same kind of stream: the
// byte loop is the floor that every token read stands on.
#include "core/Tokenizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A MYF-shaped model of about 8 MB in a temporary file, made once and
// removed at exit.
class ModelFile {
  public:
    ModelFile() {
        char pattern[] = "/tmp/tarnwick-bench-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0)
            std::abort();
        close(fd);
        path = pattern;
        std::ofstream out(path, std::ios::binary);
        out << "# generated globe\nglobe\nm gouraud 0 128 255 0.2 0.8 0 'earth.bmp'\n";
        for (int i = 0; i < 150000; ++i)
            out << "v " << (i % 97) * 0.013 - 0.6 << ' ' << (i % 89) * -0.021 << ' '
                << (i % 83) * 0.017 << "  " << (i % 64) / 64.0 << ' ' << (i % 32) / 32.0 << '\n';
        for (int i = 0; i < 100000; ++i)
            out << "p 3 0 " << i << ' ' << i + 1 << ' ' << i + 2 << '\n';
        out.close();
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        size = static_cast<int64_t>(in.tellg());
    }
    ~ModelFile() { std::remove(path.c_str()); }

    std::string path;
    int64_t size = 0;
};

const ModelFile& Model() {
    static ModelFile model;
    return model;
}

void BM_ReadToken(benchmark::State& state) {
    const ModelFile& model = Model();
    int64_t tokens = 0;
    for (auto _ : state) {
        std::ifstream in(model.path);
        String text;
        while (ReadToken(in, text) != TOKEN_END)
            ++tokens;
        benchmark::DoNotOptimize(text.CStr());
    }
    state.SetBytesProcessed(state.iterations() * model.size);
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadToken)->Unit(benchmark::kMillisecond);

void BM_ReadByteByByte(benchmark::State& state) {
    const ModelFile& model = Model();
    for (auto _ : state) {
        std::ifstream in(model.path);
        int64_t sum = 0;
        for (int c = in.get(); c != std::ifstream::traits_type::eof(); c = in.get())
            sum += c;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * model.size);
}
BENCHMARK(BM_ReadByteByByte)->Unit(benchmark::kMillisecond);

} // namespace
