// The whole sample frame, headless at 800 x 600, in frames per second, and
// its parts: the two clears, the geometric pipeline, the draw, the frame-rate
// text and the present; beside them memset over the bytes the clears write.
// The frame, its draw and its present take a second argument, the drawing
// threads.
// Run from the repository root or from assets/ (the globe is read from there).
#include "app/App.h"
#include "app/StartedServices.h"
#include "app/Window.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "platform/Backend.h"
#include "raster/ZBuffer.h"
#include "render/DrawThreads.h"
#include "scene/LightTable.h"
#include "scenes/SampleScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The sample started at one depth; starting it at another first takes the
// running one down to the state before start-up.
class HeadlessSample {
  public:
    static App* At(int32_t depth) {
        if (app && depth == runningDepth)
            return app.get();
        Stop();
        platform::Backend::Select(platform::BackendKind::Null, depth);
        if (access("earth.myf", R_OK) != 0 && chdir("assets") != 0)
            return nullptr;
        sampleScene = std::make_unique<SampleScene>();
        app = std::make_unique<App>();
        app->options.scene = sampleScene.get();
        // The new window's activation arrives as a message, as in the main loop.
        if (!app->Init() || !Window::PumpMessages() || !App::CanRender()) {
            Stop();
            return nullptr;
        }
        runningDepth = depth;
        return app.get();
    }

    // The scene the running App runs; made before it, released after it.
    static inline std::unique_ptr<SampleScene> sampleScene;

  private:
    static void Stop() {
        app.reset();
        sampleScene.reset();
        StopStartedServices();
        ClearLights();
        zBuffer.Destroy();
        runningDepth = 0;
    }

    static inline std::unique_ptr<App> app;
    static inline int32_t runningDepth = 0;
};

// Sets up the sample at the benchmark's depth; false (and the benchmark
// skipped) when it cannot start.
App* Start(benchmark::State& state) {
    App* app = HeadlessSample::At(int32_t(state.range(0)));
    if (!app)
        state.SkipWithError("the sample did not start: run from the repository root");
    return app;
}

int64_t ClearedBytes() {
    return int64_t(Display::backBuffer.width) * Display::backBuffer.height * BytesPerPixel(false) +
           int64_t(zBuffer.width) * zBuffer.height * int64_t(sizeof *zBuffer.buffer);
}

void CountFrames(benchmark::State& state) {
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The drawing threads of the benchmark's second argument, back to the
// default when it ends.
class ThreadsOf {
  public:
    explicit ThreadsOf(const benchmark::State& state) { DrawThreads::Set(int32_t(state.range(1))); }
    ~ThreadsOf() { DrawThreads::Set(0); }
};

void BM_SampleFrame(benchmark::State& state) {
    App* app = Start(state);
    if (!app)
        return;
    ThreadsOf threads(state);
    for (auto _ : state)
        app->Frame();
    CountFrames(state);
}

void BM_FrameClears(benchmark::State& state) {
    if (!Start(state))
        return;
    for (auto _ : state) {
        Display::backBuffer.Clear(0);
        zBuffer.Clear();
        benchmark::ClobberMemory();
    }
    CountFrames(state);
    state.SetBytesProcessed(state.iterations() * ClearedBytes());
}

// The natural limit of the clears: memset over the same number of bytes.
void BM_MemsetClearedBytes(benchmark::State& state) {
    if (!Start(state))
        return;
    std::vector<uint8_t> bytes(static_cast<size_t>(ClearedBytes()));
    for (auto _ : state) {
        std::memset(bytes.data(), 0, bytes.size());
        benchmark::ClobberMemory();
    }
    CountFrames(state);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}

void BM_FramePipeline(benchmark::State& state) {
    App* app = Start(state);
    if (!app)
        return;
    for (auto _ : state)
        HeadlessSample::sampleScene->BuildRenderList();
    CountFrames(state);
    state.counters["triangles"] = HeadlessSample::sampleScene->renderList.count;
}

// The pixels one draw of the list writes, each counted once: those it
// changes on a back buffer filled with bytes 0xA5 (at 32 bits no filler
// writes such a pixel, since packing leaves the fourth byte 0).
int64_t PixelsDrawn(RenderList& list) {
    Surface& target = Display::backBuffer;
    if (!target.Lock())
        return 0;
    const int32_t bytes = BytesPerPixel(false);
    std::memset(target.pixels, 0xA5, size_t(target.pitch) * size_t(target.height));
    list.Draw(target);
    int64_t drawn = 0;
    for (int32_t y = 0; y < target.height; ++y) {
        const uint8_t* row = target.pixels + int64_t(y) * target.pitch;
        for (int32_t x = 0; x < target.width * bytes; x += bytes)
            drawn += std::any_of(row + x, row + x + bytes, [](uint8_t b) { return b != 0xA5; });
    }
    target.Unlock();
    return drawn;
}

void BM_FrameDraw(benchmark::State& state) {
    App* app = Start(state);
    if (!app)
        return;
    ThreadsOf threads(state);
    HeadlessSample::sampleScene->BuildRenderList();
    RenderList& list = HeadlessSample::sampleScene->renderList;
    const int64_t pixels = PixelsDrawn(list);
    // The globe's Gouraud-textured triangles never test depth, so the list
    // draws the same pixels again in every pass without a clear.
    for (auto _ : state)
        list.Draw(Display::backBuffer);
    CountFrames(state);
    // The globe's fill rate, to set beside the Gouraud-textured filler's on
    // large triangles in bench_fill_sizes.
    state.counters["Mpix/s"] = benchmark::Counter(double(pixels) * double(state.iterations()) / 1e6,
                                                  benchmark::Counter::kIsRate);
}

void BM_FrameRateText(benchmark::State& state) {
    App* app = Start(state);
    if (!app)
        return;
    for (auto _ : state) {
        String text("fps ");
        text += app->frameRate.Update();
        Display::backBuffer.DrawText(text, 10, 10, PackColor(0, 0, 255));
    }
    CountFrames(state);
}

void BM_FramePresent(benchmark::State& state) {
    if (!Start(state))
        return;
    ThreadsOf threads(state);
    for (auto _ : state)
        Display::Present(DrawThreads::SplitRows);
    CountFrames(state);
}

} // namespace

BENCHMARK(BM_SampleFrame)->ArgsProduct({{16, 32}, {1, 2}})->UseRealTime();
BENCHMARK(BM_FrameClears)->Arg(16)->Arg(32);
BENCHMARK(BM_MemsetClearedBytes)->Arg(16)->Arg(32);
BENCHMARK(BM_FramePipeline)->Arg(16)->Arg(32);
BENCHMARK(BM_FrameDraw)->ArgsProduct({{16, 32}, {1, 2}})->UseRealTime();
BENCHMARK(BM_FrameRateText)->Arg(16)->Arg(32);
BENCHMARK(BM_FramePresent)->ArgsProduct({{16, 32}, {1, 2}})->UseRealTime();
