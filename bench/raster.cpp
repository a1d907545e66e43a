// Fill rates of the triangle fillers at 800 x 600, each beside memset of the
// same number of bytes in the same run: the filler's bytes per second over
// memset's is the share of the store bandwidth it reaches.
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "raster/FlatFill.h"
#include "raster/GouraudFill.h"
#include "raster/PerspectiveTexturedFill.h"
#include "raster/TexturedFill.h"
#include "raster/ZBuffer.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// A locked 800 x 600 surface at the benchmark's depth.
struct Frame {
    explicit Frame(int32_t bits) {
        SelectPixelFormat(bits);
        bytes = BytesPerPixel(false);
        surface.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, false);
        surface.Lock();
    }
    ~Frame() { surface.Unlock(); }

    // The runs of pixels one call of draw writes, found on a cleared frame,
    // as byte offsets and lengths.
    struct Run {
        size_t offset, bytes;
    };
    std::vector<Run> Runs(const std::function<void(Surface&)>& draw) {
        std::memset(surface.pixels, 0, size_t(surface.pitch) * kHeight);
        draw(surface);
        std::vector<Run> runs;
        for (int32_t y = 0; y < kHeight; ++y) {
            bool inRun = false;
            for (int32_t x = 0; x < kWidth; ++x) {
                const size_t offset = size_t(y) * size_t(surface.pitch) + size_t(x * bytes);
                const bool written = std::memcmp(surface.pixels + offset, "\0\0\0\0", bytes) != 0;
                if (written && inRun)
                    runs.back().bytes += size_t(bytes);
                else if (written)
                    runs.push_back({offset, size_t(bytes)});
                inRun = written;
            }
        }
        return runs;
    }

    // Pixels one call of draw writes.
    int64_t CountPixels(const std::function<void(Surface&)>& draw) {
        int64_t pixels = 0;
        for (const Run& run : Runs(draw))
            pixels += int64_t(run.bytes) / bytes;
        return pixels;
    }

    Surface surface;
    int32_t bytes = 0;
};

// A 256 x 256 texture of non-black texels in the screen format.
struct Texels {
    explicit Texels(int32_t bytes) : memory(size_t(256 * 256 * bytes)) {
        for (size_t i = 0; i < memory.size(); ++i)
            memory[i] = uint8_t(0x40 | (i * 7));
        for (int32_t y = 0; y < 256; ++y)
            table.push_back(memory.data() + y * 256 * bytes);
        rows = {table.data(), 256, 256};
    }
    std::vector<uint8_t> memory;
    std::vector<const uint8_t*> table;
    TexelRows rows;
};

void Report(benchmark::State& state, int64_t pixelsPerIteration, int32_t bytes) {
    state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
    state.SetBytesProcessed(state.iterations() * pixelsPerIteration * bytes);
}

// Two triangles that cover the frame.
void DrawScreenPair(Surface& s, uint32_t color) {
    DrawTriangle(0, 0, 800, 0, 0, 600, color, s);
    DrawTriangle(800, 0, 800, 600, 0, 600, color, s);
}

void DrawUpperLeft(Surface& s) {
    DrawTriangle(0, 0, 800, 0, 0, 600, 0x1234, s);
}
void DrawLowerRight(Surface& s) {
    DrawTriangle(800, 0, 800, 600, 0, 600, 0x1234, s);
}

void BM_FlatLarge(benchmark::State& state) {
    Frame frame(int32_t(state.range(0)));
    // The two triangles share their diagonal, so count each one's stores.
    const int64_t stores = frame.CountPixels(DrawUpperLeft) + frame.CountPixels(DrawLowerRight);
    uint32_t color = 0;
    for (auto _ : state) {
        DrawScreenPair(frame.surface, ++color);
        benchmark::ClobberMemory();
    }
    Report(state, stores, frame.bytes);
}

// The same bytes in the same rows as the large flat pair: one memset per row
// span, the limit for rows of these lengths.
void BM_MemsetLargeSpans(benchmark::State& state) {
    Frame frame(int32_t(state.range(0)));
    std::vector<Frame::Run> runs = frame.Runs(DrawUpperLeft);
    for (const Frame::Run& run : frame.Runs(DrawLowerRight))
        runs.push_back(run);
    int64_t bytes = 0;
    for (const Frame::Run& run : runs)
        bytes += int64_t(run.bytes);
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const Frame::Run& run : runs)
            std::memset(frame.surface.pixels + run.offset, value, run.bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * bytes / frame.bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// About 50 pixels each, at whole-pixel offsets so every copy covers the same
// pixels; 10 000 spread over the frame.
std::vector<std::pair<float, float>> SmallOrigins() {
    std::vector<std::pair<float, float>> origins;
    uint32_t seed = 12345;
    for (int32_t i = 0; i < 10000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        origins.push_back({float((seed >> 8) % 780), float((seed >> 20) % 580)});
    }
    return origins;
}

void DrawSmall(Surface& s, float x, float y, uint32_t color) {
    DrawTriangle(x, y, x + 10, y, x, y + 10, color, s);
}

int64_t SmallPixels(Frame& frame) {
    return frame.CountPixels([](Surface& s) { DrawSmall(s, 0, 0, 0x1234); });
}

void BM_FlatSmall(benchmark::State& state) {
    Frame frame(int32_t(state.range(0)));
    const auto origins = SmallOrigins();
    const int64_t each = SmallPixels(frame);
    uint32_t color = 0;
    for (auto _ : state) {
        ++color;
        for (const auto& o : origins)
            DrawSmall(frame.surface, o.first, o.second, color);
        benchmark::ClobberMemory();
    }
    Report(state, each * int64_t(origins.size()), frame.bytes);
}

void DrawGouraudPair(Surface& s) {
    const uint32_t a = PackColor(255, 0, 0), b = PackColor(0, 255, 0), c = PackColor(0, 0, 255);
    DrawGouraudTriangle(0, 0, a, 800, 0, b, 0, 600, c, s);
    DrawGouraudTriangle(800, 0, b, 800, 600, a, 0, 600, c, s);
}

void DrawTexturedPair(Surface& s, const TexelRows& t) {
    DrawTexturedTriangle(0, 0, 0, 0, 800, 0, 1, 0, 0, 600, 0, 1, PackColor(255, 200, 100), s, t);
    DrawTexturedTriangle(800, 0, 1, 0, 800, 600, 1, 1, 0, 600, 0, 1, PackColor(255, 200, 100), s,
                         t);
}

void DrawGouraudTexturedPair(Surface& s, const TexelRows& t) {
    const uint32_t a = PackColor(255, 0, 0), b = PackColor(0, 255, 0), c = PackColor(0, 0, 255);
    DrawGouraudTexturedTriangle(0, 0, a, 0, 0, 800, 0, b, 1, 0, 0, 600, c, 0, 1, s, t);
    DrawGouraudTexturedTriangle(800, 0, b, 1, 0, 800, 600, a, 1, 1, 0, 600, c, 0, 1, s, t);
}

void DrawDepthTestedPair(Surface& s, const TexelRows& t, float z) {
    DrawTexturedTriangleZ(0, 0, z, 0, 0, 800, 0, z, 1, 0, 0, 600, z, 0, 1, 0xFFFFFF, s, t);
    DrawTexturedTriangleZ(800, 0, z, 1, 0, 800, 600, z, 1, 1, 0, 600, z, 0, 1, 0xFFFFFF, s, t);
}

// The same pairs perspective-correct, as a floor receding from z = 2 on the
// bottom row to z = 8 on the top one (depth only changes where the exact
// divides land, not how many there are).
void DrawPerspectivePair(Surface& s, const TexelRows& t) {
    DrawTexturedTrianglePerspective(0, 0, 8, 0, 0, 800, 0, 8, 1, 0, 0, 600, 2, 0, 1,
                                    PackColor(255, 200, 100), s, t);
    DrawTexturedTrianglePerspective(800, 0, 8, 1, 0, 800, 600, 2, 1, 1, 0, 600, 2, 0, 1,
                                    PackColor(255, 200, 100), s, t);
}

void DrawGouraudPerspectivePair(Surface& s, const TexelRows& t) {
    const uint32_t a = PackColor(255, 0, 0), b = PackColor(0, 255, 0), c = PackColor(0, 0, 255);
    DrawGouraudTexturedTrianglePerspective(0, 0, 8, a, 0, 0, 800, 0, 8, b, 1, 0, 0, 600, 2, c, 0, 1,
                                           s, t);
    DrawGouraudTexturedTrianglePerspective(800, 0, 8, b, 1, 0, 800, 600, 2, a, 1, 1, 0, 600, 2, c,
                                           0, 1, s, t);
}

// Passes come at z = 8000, 7999.5, ...: scaled to 8, 7.9995, ... so that
// each is nearer in the 1/z keys too.
void DrawDepthTestedPerspectivePair(Surface& s, const TexelRows& t, float pass) {
    const float z = pass / 1000;
    DrawTexturedTriangleZPerspective(0, 0, 4 * z, 0, 0, 800, 0, 4 * z, 1, 0, 0, 600, z, 0, 1,
                                     0xFFFFFF, s, t);
    DrawTexturedTriangleZPerspective(800, 0, 4 * z, 1, 0, 800, 600, z, 1, 1, 0, 600, z, 0, 1,
                                     0xFFFFFF, s, t);
}

// Pixels per second of one pair of frame-covering triangles drawn with a
// texture at hand.
void FillRate(benchmark::State& state, void (*drawPair)(Surface&, const TexelRows&)) {
    Frame frame(int32_t(state.range(0)));
    Texels texels(frame.bytes);
    const int64_t pixels = frame.CountPixels([&](Surface& s) { drawPair(s, texels.rows); });
    for (auto _ : state) {
        drawPair(frame.surface, texels.rows);
        benchmark::ClobberMemory();
    }
    Report(state, pixels, frame.bytes);
}

void BM_Gouraud(benchmark::State& state) {
    FillRate(state, [](Surface& s, const TexelRows&) { DrawGouraudPair(s); });
}
void BM_Textured(benchmark::State& state) {
    FillRate(state, DrawTexturedPair);
}
void BM_GouraudTextured(benchmark::State& state) {
    FillRate(state, DrawGouraudTexturedPair);
}

void BM_TexturedPerspective(benchmark::State& state) {
    FillRate(state, DrawPerspectivePair);
}
void BM_GouraudTexturedPerspective(benchmark::State& state) {
    FillRate(state, DrawGouraudPerspectivePair);
}

// Every pass is nearer than the one before, so every pixel passes the test
// and is written along with its depth.
template <void (*kDrawPair)(Surface&, const TexelRows&, float)>
void DepthTestedFillRate(benchmark::State& state) {
    Frame frame(int32_t(state.range(0)));
    Texels texels(frame.bytes);
    zBuffer.Create(kWidth, kHeight);
    zBuffer.Clear();
    const int64_t pixels = frame.CountPixels([&](Surface& s) { kDrawPair(s, texels.rows, 8000); });
    int32_t pass = 0;
    for (auto _ : state) {
        if (++pass == 15000) {
            state.PauseTiming();
            zBuffer.Clear();
            pass = 1;
            state.ResumeTiming();
        }
        kDrawPair(frame.surface, texels.rows, 8000.0f - 0.5f * float(pass));
        benchmark::ClobberMemory();
    }
    Report(state, pixels, frame.bytes);
    zBuffer.Destroy();
}

void BM_DepthTested(benchmark::State& state) {
    DepthTestedFillRate<DrawDepthTestedPair>(state);
}
void BM_DepthTestedPerspective(benchmark::State& state) {
    DepthTestedFillRate<DrawDepthTestedPerspectivePair>(state);
}

// The depth-tested pairs at one depth, drawn on a cleared depth buffer.
void DrawDepthTestedPairOnce(Surface& s, const TexelRows& t) {
    DrawDepthTestedPair(s, t, 8);
}
void DrawDepthTestedPerspectivePairOnce(Surface& s, const TexelRows& t) {
    DrawDepthTestedPerspectivePair(s, t, 8000);
}

// A perspective-correct filler beside its affine one, frame by frame: every
// iteration draws the affine pair, then the perspective pair, timing each,
// so that both see the same moments of a machine whose speed drifts from
// second to second. "share" is the perspective rate over the affine one.
template <void (*kAffine)(Surface&, const TexelRows&),
          void (*kPerspective)(Surface&, const TexelRows&), bool kDepth>
void PerspectiveShare(benchmark::State& state) {
    Frame frame(int32_t(state.range(0)));
    Texels texels(frame.bytes);
    if (kDepth)
        zBuffer.Create(kWidth, kHeight);
    auto draw = [&](void (*pair)(Surface&, const TexelRows&), Surface& surface) {
        if (kDepth)
            zBuffer.Clear();
        pair(surface, texels.rows);
    };
    const int64_t affinePixels = frame.CountPixels([&](Surface& s) { draw(kAffine, s); });
    const int64_t perspectivePixels = frame.CountPixels([&](Surface& s) { draw(kPerspective, s); });
    using Clock = std::chrono::steady_clock;
    Clock::duration affineTime{}, perspectiveTime{};
    auto timed = [&](void (*pair)(Surface&, const TexelRows&), Clock::duration& total) {
        if (kDepth)
            zBuffer.Clear();
        const auto start = Clock::now();
        pair(frame.surface, texels.rows);
        benchmark::ClobberMemory();
        total += Clock::now() - start;
    };
    for (auto _ : state) {
        timed(kAffine, affineTime);
        timed(kPerspective, perspectiveTime);
    }
    auto rate = [&](int64_t pixels, Clock::duration time) {
        return double(pixels) * double(state.iterations()) /
               std::chrono::duration<double, std::micro>(time).count();
    };
    const double affine = rate(affinePixels, affineTime);
    const double perspective = rate(perspectivePixels, perspectiveTime);
    state.counters["affine_Mpix_per_s"] = affine;
    state.counters["perspective_Mpix_per_s"] = perspective;
    state.counters["share"] = perspective / affine;
    if (kDepth)
        zBuffer.Destroy();
}

void BM_TexturedPerspectiveShare(benchmark::State& state) {
    PerspectiveShare<DrawTexturedPair, DrawPerspectivePair, false>(state);
}
void BM_GouraudTexturedPerspectiveShare(benchmark::State& state) {
    PerspectiveShare<DrawGouraudTexturedPair, DrawGouraudPerspectivePair, false>(state);
}
void BM_DepthTestedPerspectiveShare(benchmark::State& state) {
    PerspectiveShare<DrawDepthTestedPairOnce, DrawDepthTestedPerspectivePairOnce, true>(state);
}

// The natural limit: memset over the bytes a whole frame's pixels hold.
void BM_Memset(benchmark::State& state) {
    SelectPixelFormat(int32_t(state.range(0)));
    const int64_t bytes = int64_t(kWidth) * kHeight * BytesPerPixel(false);
    std::vector<uint8_t> memory(static_cast<size_t>(bytes));
    int value = 0;
    for (auto _ : state) {
        std::memset(memory.data(), ++value, memory.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The same bytes as the small triangles, one memset per triangle.
void BM_MemsetSmall(benchmark::State& state) {
    SelectPixelFormat(int32_t(state.range(0)));
    const int32_t bytes = BytesPerPixel(false);
    const auto origins = SmallOrigins();
    std::vector<uint8_t> memory(size_t(kWidth) * kHeight * size_t(bytes));
    Frame frame(int32_t(state.range(0)));
    const int64_t each = SmallPixels(frame);
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& o : origins)
            std::memset(memory.data() + (size_t(o.second) * kWidth + size_t(o.first)) * bytes,
                        value, size_t(each * bytes));
        benchmark::ClobberMemory();
    }
    Report(state, each * int64_t(origins.size()), bytes);
}

// A render list of 10 000 triangles of about 50 pixels spread over the frame,
// flat and Gouraud materials in turn, all drawn as wire frames if asked.
class TriangleList {
  public:
    explicit TriangleList(bool wireframe) {
        flat.shading = SHADE_FLAT;
        gouraud.shading = SHADE_GOURAUD;
        flat.wireframe = gouraud.wireframe = wireframe;
        const auto origins = SmallOrigins();
        for (size_t i = 0; i < origins.size(); ++i)
            list.Add(At(i % 2 ? gouraud : flat, origins[i].first, origins[i].second));
    }

    // Stores of one flat and one Gouraud triangle, times half the list each.
    int64_t CountPixels(Frame& frame) {
        int64_t pixels = 0;
        for (Material* m : {&flat, &gouraud}) {
            RenderList one;
            one.Add(At(*m, 0, 0));
            pixels += frame.CountPixels([&](Surface& s) { one.Draw(s); });
        }
        return pixels * list.count / 2;
    }

    RenderList list;

  private:
    RenderPolygon At(Material& material, float x, float y) {
        RenderPolygon p;
        p.material = &material;
        const float corners[3][2] = {{x, y}, {x + 10, y}, {x, y + 10}};
        for (int k = 0; k < 3; ++k)
            p.vertices[k].position = Vector4(corners[k][0], corners[k][1], 1, 1);
        p.litColors[0] = PackColor(255, 128, 0);
        p.litColors[1] = PackColor(0, 255, 128);
        p.litColors[2] = PackColor(128, 0, 255);
        return p;
    }

    Material flat, gouraud;
};

void DrawList(benchmark::State& state, bool wireframe) {
    Frame frame(int32_t(state.range(0)));
    TriangleList triangles(wireframe);
    const int64_t pixels = triangles.CountPixels(frame);
    for (auto _ : state) {
        triangles.list.Draw(frame.surface);
        benchmark::ClobberMemory();
    }
    Report(state, pixels, frame.bytes);
    state.counters["triangles_per_second"] = benchmark::Counter(
        double(triangles.list.count) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawList(benchmark::State& state) {
    DrawList(state, false);
}
void BM_DrawListWireframe(benchmark::State& state) {
    DrawList(state, true);
}

} // namespace

BENCHMARK(BM_Memset)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_MemsetLargeSpans)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_FlatLarge)->Arg(16)->Arg(24)->Arg(32);
BENCHMARK(BM_MemsetSmall)->Arg(16)->Arg(32);
BENCHMARK(BM_FlatSmall)->Arg(16)->Arg(32);
BENCHMARK(BM_Gouraud)->Arg(16)->Arg(32);
BENCHMARK(BM_Textured)->Arg(16)->Arg(32);
BENCHMARK(BM_GouraudTextured)->Arg(16)->Arg(32);
BENCHMARK(BM_DepthTested)->Arg(16)->Arg(32);
// Perspective-correct beside the affine fills above, same triangles.
BENCHMARK(BM_TexturedPerspective)->Arg(16)->Arg(32);
BENCHMARK(BM_GouraudTexturedPerspective)->Arg(16)->Arg(32);
BENCHMARK(BM_DepthTestedPerspective)->Arg(16)->Arg(32);
BENCHMARK(BM_TexturedPerspectiveShare)->Arg(16)->Arg(32);
BENCHMARK(BM_GouraudTexturedPerspectiveShare)->Arg(16)->Arg(32);
BENCHMARK(BM_DepthTestedPerspectiveShare)->Arg(16)->Arg(32);
BENCHMARK(BM_DrawList)->Arg(16)->Arg(32);
BENCHMARK(BM_DrawListWireframe)->Arg(16)->Arg(32);
