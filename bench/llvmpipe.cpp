// The peer: Mesa's llvmpipe (through OSMesa) drawing the very triangles of
// bench_fill_sizes into an 800 x 600 BGRA frame, each pass finished with
// glFinish, so its pixels per second stand beside ours. llvmpipe reads its
// thread count once per process from LP_NUM_THREADS; run this program once
// per count (scripts/compare-rasterizers does). Built only where OSMesa is.
#include "TriangleField.h"

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace bench;

// One OSMesa context over a frame of our own memory, current for the run.
class PeerContext {
  public:
    static bool Ready() {
        static PeerContext context;
        return context.context != nullptr;
    }

  private:
    PeerContext() : frame(size_t(kFieldWidth) * kFieldHeight) {
        context = OSMesaCreateContextExt(OSMESA_BGRA, 24, 0, 0, nullptr);
        if (!context ||
            !OSMesaMakeCurrent(context, frame.data(), GL_UNSIGNED_BYTE, kFieldWidth, kFieldHeight))
            return;
        glViewport(0, 0, kFieldWidth, kFieldHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kFieldWidth, kFieldHeight, 0, -1, 1); // y down, as our screen
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DITHER);
    }
    ~PeerContext() {
        if (context)
            OSMesaDestroyContext(context);
    }

    std::vector<uint32_t> frame;
    OSMesaContext context = nullptr;
};

// The field as client-side vertex arrays, the texture of bench_fill_sizes'
// size (256 x 256 texels, nearest, repeating, modulated by the colour).
struct PeerField {
    PeerField(int64_t kind, int32_t pixels) {
        for (const FieldTriangle& t : TriangleField(pixels))
            for (int k = 0; k < 3; ++k) {
                positions.insert(positions.end(), {t.x[k], t.y[k], 0.0f});
                texCoords.insert(texCoords.end(), {t.u[k], t.v[k]});
                // The flat kinds take the first vertex's colour for the whole triangle.
                const int c = kind == kGouraud || kind == kGouraudTextured ? k : 0;
                colors.insert(colors.end(), {t.rgb[c][0], t.rgb[c][1], t.rgb[c][2], 255});
            }
        std::vector<uint32_t> texels(256 * 256);
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = 0xFF404040u | uint32_t(i * 2654435761u);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

        const bool textured = kind >= kTextured;
        glShadeModel(kind == kGouraud || kind == kGouraudTextured ? GL_SMOOTH : GL_FLAT);
        if (textured)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        if (kind == kDepthTested) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            // Each triangle nearer than the one before, so every pixel passes.
            const size_t triangles = positions.size() / 9;
            for (size_t i = 0; i < triangles; ++i)
                for (int k = 0; k < 3; ++k)
                    positions[9 * i + 3 * size_t(k) + 2] =
                        0.9f * (1.0f - 2.0f * float(i) / float(triangles));
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors.data());
        if (textured) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    ~PeerField() {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glDeleteTextures(1, &texture);
    }

    int32_t Triangles() const { return int32_t(positions.size() / 9); }

    void Draw() const {
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(positions.size() / 3));
        glFinish();
    }

    std::vector<float> positions, texCoords;
    std::vector<uint8_t> colors;
    GLuint texture = 0;
};

// Pixels one pass writes, overlaps counted as often as they are drawn: each
// of the field's two shapes alone on a cleared frame, read back.
int64_t PixelsPerPass(const PeerField& field) {
    const int32_t triangles = field.Triangles();
    int64_t total = 0;
    std::vector<uint32_t> pixels(size_t(kFieldWidth) * kFieldHeight);
    for (int32_t s = 0; s < 2 && s < triangles; ++s) {
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 3 * s, 3);
        glReadPixels(0, 0, kFieldWidth, kFieldHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        int64_t written = 0;
        for (uint32_t p : pixels)
            written += p != 0;
        total += written * ((triangles - s + 1) / 2);
    }
    return total;
}

void BM_Peer(benchmark::State& state) {
    if (!PeerContext::Ready()) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    const int64_t kind = state.range(0);
    const int32_t pixels = int32_t(state.range(1));
    PeerField field(kind, pixels);
    const int32_t triangles = field.Triangles();
    const int64_t perPass = PixelsPerPass(field);
    for (auto _ : state) {
        if (kind == kDepthTested) {
            state.PauseTiming();
            glClear(GL_DEPTH_BUFFER_BIT);
            glFinish();
            state.ResumeTiming();
        }
        field.Draw();
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string(FillKindName(kind)) +
                   ", LP_NUM_THREADS=" + (threads ? threads : "default"));
    state.counters["Mpix/s"] = benchmark::Counter(
        double(perPass) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["Mtri/s"] = benchmark::Counter(
        double(triangles) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void PeerArguments(benchmark::internal::Benchmark* b) {
    for (int64_t kind = kFlat; kind <= kDepthTested; ++kind)
        for (int64_t pixels : {50, 500, 20000, 0})
            b->Args({kind, pixels});
}

} // namespace

BENCHMARK(BM_Peer)->ArgNames({"kind", "px"})->Apply(PeerArguments)->UseRealTime();
