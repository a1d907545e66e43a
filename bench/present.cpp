// Presenting an 800 x 600 frame on the headless backend, next to a plain
// memcpy of the same bytes: presenting is one copy into the shown surface,
// so memcpy is its natural limit.
#include "app/Window.h"
#include "core/String.h"
#include "display/Display.h"
#include "platform/Backend.h"
#include "platform/NativeWindow.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// Picks the null backend at the given depth. A window is created only if none exists yet, so the
// 16- and 32-bit runs share one. Returns false if creating the window or the display fails.
bool StartHeadlessDisplay(int32_t depth) {
    platform::Backend::Select(platform::BackendKind::Null, depth);
    if (!platform::IsWindow(Window::handle)) {
        platform::WindowClass windowClass;
        Window::FillClass(windowClass);
        Window::RegisterClass(windowClass);
        if (!Window::Create(windowClass, "Sample app", kWidth, kHeight, true))
            return false;
    }
    return Display::Init(kWidth, kHeight, 16, true);
}

int64_t FrameBytes(int32_t depth) {
    // Two bytes per pixel unless depth is 32. That gives 800 x 600 x 2 = 960,000 bytes at 16 and
    // 1,920,000 at 32.
    return int64_t(kWidth) * kHeight * (depth == 32 ? 4 : 2);
}

void BM_Present(benchmark::State& state) {
    const int32_t depth = int32_t(state.range(0));
    if (!StartHeadlessDisplay(depth)) {
        // Skips the run before the loop, so nothing is timed or counted.
        state.SkipWithError("the headless display did not start");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Display::Present());
    state.SetBytesProcessed(state.iterations() * FrameBytes(depth));
}

void BM_MemcpyFrame(benchmark::State& state) {
    // The same byte count BM_Present reports, so their bytes per second compare directly.
    const size_t bytes = size_t(FrameBytes(int32_t(state.range(0))));
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

// Each Arg is the depth the benchmark reads from range(0).
BENCHMARK(BM_Present)->Arg(16)->Arg(32);
BENCHMARK(BM_MemcpyFrame)->Arg(16)->Arg(32);

} // namespace
