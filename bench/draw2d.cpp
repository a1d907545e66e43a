// 2D drawing on an 800 x 600 frame: clears next to memset of the same bytes,
// lines in pixels per second, and a colour-keyed blit next to memcpy.
#include "display/LineClip.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "platform/DeviceSurface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Frame size for every benchmark here; the random line ends below reach up to 100 pixels past each
// edge of it.
constexpr int32_t kWidth = 800, kHeight = 600;

// Counts pitch times height, so any padding at row ends is included; BM_MemsetFrame writes exactly
// this many bytes, which keeps the two byte rates comparable.
int64_t FrameBytes(const Surface& s) {
    return int64_t(s.ddSurface->pitch) * s.height;
}

// The argument, 16 or 32, goes to SelectPixelFormat before the surface is created; ClobberMemory
// after each clear keeps its stores from being dropped.
void BM_SurfaceClear(benchmark::State& state) {
    SelectPixelFormat(int32_t(state.range(0)));
    Surface frame;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    for (auto _ : state) {
        frame.Clear(0x123456);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes(frame));
}
BENCHMARK(BM_SurfaceClear)->Arg(16)->Arg(32);

void BM_MemsetFrame(benchmark::State& state) {
    SelectPixelFormat(int32_t(state.range(0)));
    Surface frame;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    for (auto _ : state) {
        std::memset(frame.ddSurface->memory.get(), 0x56, size_t(FrameBytes(frame)));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes(frame));
}
BENCHMARK(BM_MemsetFrame)->Arg(16)->Arg(32);

void BM_DrawLine(benchmark::State& state) {
    SelectPixelFormat(int32_t(state.range(0)));
    Surface frame;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    // Lines in every direction, some reaching off the frame to be clipped.
    std::srand(7);
    // 4096 values make 2048 points; x is rand() % 1000 - 100, so -100 to 899, and y runs -100 to
    // 699.
    std::vector<int32_t> ends(4096);
    for (size_t i = 0; i < ends.size(); i += 2) {
        ends[i] = std::rand() % (kWidth + 200) - 100;
        ends[i + 1] = std::rand() % (kHeight + 200) - 100;
    }
    int64_t pixels = 0;
    size_t i = 0;
    for (auto _ : state) {
        int32_t x0 = ends[i], y0 = ends[i + 1], x1 = ends[i + 2], y1 = ends[i + 3];
        // Each pass takes the next two points; stepping i by 4 modulo 4092 keeps i + 3 below 4096,
        // e.g. i = 4088 reads up to 4091 and then wraps to 0.
        i = (i + 4) % (ends.size() - 4);
        frame.DrawLine(x0, y0, x1, y1, 0xFFFFFF, true);
        // The count uses x0..y1 as they stand after ClipLine returns true. A line steps once per
        // pixel along its longer axis, so (0,0) to (10,3) counts 11.
        if (ClipLine(kWidth, kHeight, x0, y0, x1, y1)) // count only the pixels drawn
            pixels += std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    }
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawLine)->Arg(16)->Arg(32);

// A 256 x 256 picture with a transparent background: half its pixels are key.
void MakeKeyedPicture(Surface& picture) {
    picture.Create(256, 256, DDSCAPS_SYSTEMMEMORY, 0, false);
    picture.Lock();
    for (int32_t y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture.pixels + int64_t(y) * picture.pitch);
        for (int32_t x = 0; x < picture.width; ++x)
            row[x] = ((x / 8 + y / 8) % 2) ? 0x00FF8040u : 0u;
    }
    picture.Unlock();
}

void BM_ColorKeyedBlit(benchmark::State& state) {
    SelectPixelFormat(32);
    Surface frame, picture;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    MakeKeyedPicture(picture);
    for (auto _ : state) {
        picture.BlitTo(100, 100, frame, 0);
        benchmark::ClobberMemory();
    }
    // Bytes count the whole 256 x 256 x 4 picture, key pixels included, which is the same figure
    // BM_MemcpyPicture reports.
    state.SetBytesProcessed(state.iterations() * 256 * 256 * 4);
}
BENCHMARK(BM_ColorKeyedBlit);

void BM_MemcpyPicture(benchmark::State& state) {
    SelectPixelFormat(32);
    Surface frame, picture;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    MakeKeyedPicture(picture);
    const uint8_t* from = picture.ddSurface->memory.get();
    // Row 100 plus 400 bytes, i.e. 100 pixels of 4 bytes each: the same spot (100, 100) the keyed
    // blit writes to.
    uint8_t* to = frame.ddSurface->memory.get() + 100 * frame.ddSurface->pitch + 400;
    for (auto _ : state) {
        for (int32_t y = 0; y < 256; ++y)
            std::memcpy(to + y * frame.ddSurface->pitch, from + y * picture.ddSurface->pitch,
                        256 * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 256 * 256 * 4);
}
BENCHMARK(BM_MemcpyPicture);

} // namespace
