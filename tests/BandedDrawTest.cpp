// Drawing in bands must give the picture of one pass: each filler drawn band
// by band (random cuts), and whole render lists drawn by 1, 2 and 3 threads.
#include "model/Texture.h"
#include "raster/ZBuffer.h"
#include "render/DrawThreads.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include "RandomTriangles.h"
#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

// The frame's bytes (padding included) and the depth buffer's entries.
struct Picture {
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> depth;
    bool operator==(const Picture& o) const { return pixels == o.pixels && depth == o.depth; }
};

Picture Take(const RasterFrame& frame) {
    Picture p;
    p.pixels.assign(frame.surface.pixels,
                    frame.surface.pixels + size_t(frame.surface.pitch) * frame.surface.height);
    p.depth.assign(zBuffer.buffer, zBuffer.buffer + size_t(zBuffer.width) * zBuffer.height);
    return p;
}

// Texels of every value, so a wrong texel coordinate shows.
struct NoisyTexture {
    NoisyTexture(int32_t bytes, int32_t width, int32_t height)
        : texels(size_t(width * height * bytes)) {
        std::mt19937 rng(5);
        for (uint8_t& b : texels)
            b = uint8_t(rng());
        for (int32_t y = 0; y < height; ++y)
            rows.push_back(texels.data() + size_t(y * width * bytes));
        texture = {rows.data(), width, height};
    }
    std::vector<uint8_t> texels;
    std::vector<const uint8_t*> rows;
    TexelRows texture;
};

class BandedDraw : public testing::Test {
  protected:
    void TearDown() override {
        zBuffer.Destroy();
        DrawThreads::Set(0);
    }
};

TEST_F(BandedDraw, EveryFillerDrawsTheSamePixelsInBandsAsInOnePass) {
    struct Size {
        int32_t width, height, triangles;
    };
    for (const Size size : {Size{37, 23, 1500}, Size{300, 200, 150}}) {
        for (int32_t bits : kAllDepths) {
            RasterFrame frame(bits, size.width, size.height);
            ASSERT_TRUE(frame.ok);
            ASSERT_TRUE(zBuffer.Create(size.width, size.height));
            NoisyTexture noise(frame.bytes, 64, 32);
            std::mt19937 cuts{uint32_t(bits)};
            for (const Filler& filler : kFillers) {
                TriangleSource source(uint32_t(bits) * 31u + uint32_t(size.width));
                for (int32_t i = 0; i < size.triangles; ++i) {
                    RandomTriangle t = source.Next(size.width, size.height);
                    frame.Reset();
                    zBuffer.Clear();
                    filler.draw(t, frame.surface, noise.texture, RowBand{});
                    const Picture whole = Take(frame);

                    // Three bands, the last reaching past the frame; a cut
                    // may fall on the same row twice (an empty band).
                    int32_t a = int32_t(cuts() % uint32_t(size.height + 1));
                    int32_t b = int32_t(cuts() % uint32_t(size.height + 1));
                    if (b < a)
                        std::swap(a, b);
                    frame.Reset();
                    zBuffer.Clear();
                    for (const RowBand band : {RowBand{0, a}, RowBand{a, b}, RowBand{b, 1 << 20}})
                        filler.draw(t, frame.surface, noise.texture, band);
                    ASSERT_TRUE(Take(frame) == whole)
                        << filler.name << " at " << bits << " bits on " << size.width << " x "
                        << size.height << ", triangle " << i << " cut at rows " << a << " and " << b
                        << ": (" << t.x[0] << ", " << t.y[0] << ") (" << t.x[1] << ", " << t.y[1]
                        << ") (" << t.x[2] << ", " << t.y[2] << ")";
                }
            }
        }
    }
}

// A render list of every filled kind, overlapping all over the frame, with
// the depth buffer present (so pure and flat textured polygons test depth).
class MixedList {
  public:
    MixedList(int32_t bytes, int32_t width, int32_t height, uint32_t seed) : noise(bytes, 32, 32) {
        texture.width = texture.height = 32;
        for (const uint8_t* row : noise.rows)
            texture.rows.push_back(const_cast<uint8_t*>(row));
        const struct {
            int32_t shading;
            bool textured;
        } kinds[] = {{SHADE_PURE, false}, {SHADE_FLAT, false}, {SHADE_GOURAUD, false},
                     {SHADE_PURE, true},  {SHADE_FLAT, true},  {SHADE_GOURAUD, true}};
        for (size_t k = 0; k < 6; ++k) {
            materials[k].shading = kinds[k].shading;
            materials[k].packedColor = 0x00C08040;
            materials[k].texture = kinds[k].textured ? &texture : nullptr;
        }
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> x(-20.0f, float(width) + 20.0f);
        std::uniform_real_distribution<float> y(-20.0f, float(height) + 20.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // The last half are small ones, three rows tall with a flat top or
        // bottom on or just off a whole row, so that many end just above, on
        // or just below where the frame is cut into bands; drawn last and
        // nearest, they stay in the picture.
        const float offsets[] = {-1.0f, -0.999f, -0.5f, 0.0f, 0.25f, 0.5f, 0.999f, 1.0f};
        for (int32_t i = 0; i < 400; ++i) {
            RenderPolygon p;
            p.material = &materials[rng() % 6];
            const float cx = x(rng), flat = std::round(y(rng)) + offsets[rng() % 8];
            const float tip = flat + (rng() % 2 ? 3.0f : -3.0f);
            const float small[3][2] = {{cx, flat}, {cx + 12.0f, flat}, {cx + 6.0f, tip}};
            for (int32_t k = 0; k < 3; ++k) {
                p.vertices[k].position = i >= 200
                                             ? Vector4(small[k][0], small[k][1], 0.5f, 1)
                                             : Vector4(x(rng), y(rng), 1.0f + 50.0f * unit(rng), 1);
                p.vertices[k].texCoord = TexCoord{unit(rng), unit(rng)};
                p.litColors[k] = uint32_t(rng());
            }
            list.Add(p);
        }
    }

    NoisyTexture noise;
    Texture texture;
    Material materials[6];
    RenderList list;
};

TEST_F(BandedDraw, RenderListsDrawTheSamePictureWithOneTwoAndThreeThreads) {
    constexpr int32_t kWidth = 161, kHeight = 117;
    for (int32_t bits : kAllDepths) {
        RasterFrame frame(bits, kWidth, kHeight);
        ASSERT_TRUE(frame.ok);
        ASSERT_TRUE(zBuffer.Create(kWidth, kHeight));
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            MixedList mixed(frame.bytes, kWidth, kHeight, seed);
            Picture pictures[3];
            for (int32_t threads = 1; threads <= 3; ++threads) {
                DrawThreads::Set(threads);
                frame.Reset();
                zBuffer.Clear();
                mixed.list.Draw(frame.surface);
                pictures[threads - 1] = Take(frame);
            }
            EXPECT_TRUE(pictures[1] == pictures[0]) << bits << " bits, list " << seed;
            EXPECT_TRUE(pictures[2] == pictures[0]) << bits << " bits, list " << seed;
        }
    }
}

TEST(WorkerPool, RunsEveryPartOnceOnItsOwnThreadAndRestartsWithAnotherTeam) {
    WorkerPool pool;
    for (int32_t members : {3, 1, 2}) {
        pool.Start(members);
        ASSERT_EQ(pool.Members(), members);
        for (int32_t run = 0; run < 50; ++run) {
            // Every other job comes after a pause longer than the members
            // spin, so they are woken from their sleep as well as caught
            // while spinning.
            if (run % 2 == 1)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            std::vector<int32_t> calls(static_cast<size_t>(members), 0);
            std::vector<std::thread::id> ids{size_t(members)};
            auto job = [&](int32_t part, int32_t parts) {
                ASSERT_EQ(parts, members);
                ++calls[size_t(part)];
                ids[size_t(part)] = std::this_thread::get_id();
            };
            pool.RunEach(job);
            for (int32_t part = 0; part < members; ++part)
                ASSERT_EQ(calls[size_t(part)], 1) << "part " << part << " of " << members;
            EXPECT_EQ(ids[0], std::this_thread::get_id()) << "the caller takes part 0";
            for (int32_t part = 1; part < members; ++part)
                EXPECT_NE(ids[size_t(part)], ids[0]);
        }
    }
    pool.Stop();
    int32_t parts = 0;
    auto count = [&](int32_t, int32_t n) { parts = n; };
    pool.RunEach(count);
    EXPECT_GE(parts, 1) << "a stopped pool starts a team again";
}

} // namespace
