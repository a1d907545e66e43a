// Every filler through the render list at 800 x 600 x 32 on triangles of 50,
// 500 and 20 000 pixels and on the frame-covering pair, with 1 and 2 drawing
// threads. The pair's rate is the natural limit of the small triangles (what
// the filler reaches with set-up and span costs spread thinnest), and memset
// over a frame's bytes is the limit of the pair.
#include "TriangleField.h"

#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "model/Texture.h"
#include "raster/ZBuffer.h"
#include "render/DrawThreads.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace bench;

// A locked 800 x 600 32-bit surface, a 256 x 256 texture of non-black texels
// and the field's triangles as a render list of one material.
class FieldScene {
  public:
    FieldScene(int64_t kind, int32_t pixels) : texels(256 * 256) {
        SelectPixelFormat(32);
        surface.Create(kFieldWidth, kFieldHeight, DDSCAPS_SYSTEMMEMORY, -1, false);
        surface.Lock();
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = 0x404040u | uint32_t(i * 2654435761u);
        texture.width = texture.height = 256;
        for (int32_t y = 0; y < 256; ++y)
            texture.rows.push_back(reinterpret_cast<uint8_t*>(texels.data() + 256 * y));

        const bool textured = kind >= kTextured;
        material.shading =
            kind == kGouraud || kind == kGouraudTextured ? SHADE_GOURAUD : SHADE_FLAT;
        material.texture = textured ? &texture : nullptr;
        if (kind == kDepthTested) {
            zBuffer.Create(kFieldWidth, kFieldHeight);
            zBuffer.Clear();
        }
        for (const FieldTriangle& t : TriangleField(pixels)) {
            RenderPolygon p;
            p.material = &material;
            for (int k = 0; k < 3; ++k) {
                p.vertices[k].position = Vector4(t.x[k], t.y[k], 1, 1);
                p.vertices[k].texCoord = TexCoord(t.u[k], t.v[k]);
                p.litColors[k] = PackColor(t.rgb[k][0], t.rgb[k][1], t.rgb[k][2]);
            }
            list.Add(p);
        }
    }
    ~FieldScene() {
        surface.Unlock();
        zBuffer.Destroy();
        texture.rows.clear();
    }

    // Pixels one pass writes, overlaps counted as often as they are drawn:
    // each triangle alone on a frame of a colour no filler writes. The field
    // repeats two shapes at whole-pixel offsets, so two of them tell all.
    int64_t PixelsPerPass() {
        int64_t total = 0;
        for (int32_t s = 0; s < 2; ++s) {
            RenderList one;
            one.Add(list.polygons[s]);
            if (zBuffer.buffer)
                zBuffer.Clear();
            total += PixelsWrittenBy(one) * ((list.count - s + 1) / 2);
        }
        return total;
    }

    // Whether a timed depth-tested pass writes every pixel that the same
    // pass writes on a cleared depth buffer: a pass that fails the test
    // anywhere skips texels and stores that it is counted for.
    bool TimedPassDrawsEveryPixel() {
        MoveNearer();
        const int64_t timed = PixelsWrittenBy(list);
        zBuffer.Clear();
        return PixelsWrittenBy(list) == timed;
    }

    // Every pass of the depth-tested fill is nearer than the one before and
    // every triangle nearer than the one before it, so every pixel passes.
    // The first pass starts on a cleared depth buffer, since counting the
    // pixels leaves a triangle at depth 1 in it, nearer than every pass.
    void MoveNearer() {
        // Two 16.16 steps apart, from 120 down, where floats still hold them.
        constexpr double kStep = 2.0 / 65536.0;
        if (nearest - kStep * list.count < 1.0) {
            nearest = 120.0;
            zBuffer.Clear();
        }
        for (int32_t i = 0; i < list.count; ++i) {
            nearest -= kStep;
            for (Vertex& v : list.polygons[i].vertices)
                v.position.z = float(nearest);
        }
    }

    Surface surface;
    std::vector<uint32_t> texels;
    Texture texture;
    Material material;
    RenderList list;
    double nearest = 0.0; // below the first pass's reach, so that it starts with a clear

  private:
    // The pixels a list leaves on a frame of a colour no filler writes, each
    // counted once however often it is drawn.
    int64_t PixelsWrittenBy(RenderList& drawn) {
        std::memset(surface.pixels, 0xA5, size_t(surface.pitch) * kFieldHeight);
        drawn.Draw(surface);
        int64_t written = 0;
        for (int32_t y = 0; y < kFieldHeight; ++y) {
            const uint32_t* row =
                reinterpret_cast<const uint32_t*>(surface.pixels + y * surface.pitch);
            for (int32_t x = 0; x < kFieldWidth; ++x)
                written += row[x] != 0xA5A5A5A5u;
        }
        return written;
    }
};

void BM_Fill(benchmark::State& state) {
    const int64_t kind = state.range(0);
    const int32_t pixels = int32_t(state.range(1));
    DrawThreads::Set(int32_t(state.range(2)));
    FieldScene scene(kind, pixels);
    const int64_t perPass = scene.PixelsPerPass();
    for (auto _ : state) {
        if (kind == kDepthTested) {
            state.PauseTiming();
            scene.MoveNearer();
            state.ResumeTiming();
        }
        scene.list.Draw(scene.surface);
        benchmark::ClobberMemory();
    }
    if (kind == kDepthTested && !scene.TimedPassDrawsEveryPixel())
        state.SkipWithError("a timed pass failed the depth test: its rate would count pixels it "
                            "never drew");
    state.SetLabel(FillKindName(kind));
    state.counters["Mpix/s"] = benchmark::Counter(
        double(perPass) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["Mtri/s"] = benchmark::Counter(
        double(scene.list.count) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    DrawThreads::Set(0);
}

// The limit of the frame-covering pair: memset over a frame's bytes.
void BM_MemsetFrame(benchmark::State& state) {
    std::vector<uint8_t> frame(size_t(kFieldWidth) * kFieldHeight * 4);
    int value = 0;
    for (auto _ : state) {
        std::memset(frame.data(), ++value, frame.size());
        benchmark::ClobberMemory();
    }
    state.counters["Mpix/s"] =
        benchmark::Counter(double(kFieldWidth) * kFieldHeight * double(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate);
}

void FillArguments(benchmark::internal::Benchmark* b) {
    for (int64_t kind = kFlat; kind <= kDepthTested; ++kind)
        for (int64_t pixels : {50, 500, 20000, 0})
            for (int64_t threads : {1, 2})
                b->Args({kind, pixels, threads});
}

} // namespace

BENCHMARK(BM_MemsetFrame);
BENCHMARK(BM_Fill)->ArgNames({"kind", "px", "threads"})->Apply(FillArguments)->UseRealTime();
