// Pins every filler's pixels: a few thousand random triangles of all sizes,
// wild ones among them, drawn over each other with a noisy texture and a
// shared depth buffer, must leave exactly the frame and depth buffer they
// have always left. Faster kernels have to keep these sums; a change that
// means to alter the pictures updates them and says why.
#include "raster/TexelRows.h"
#include "raster/ZBuffer.h"

#include "RandomTriangles.h"
#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A frame of its own shape for every test: the ordinary triangles spread
// over it and reach up to `largest` pixels across.
struct Field {
    int32_t width, height;
    float largest;
    int32_t triangles;
};
constexpr Field kSmallFrame{163, 121, 120, 3000};

uint64_t Fnv1a(uint64_t hash, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

// Half wild triangles, half ordinary ones of 1 to field.largest pixels
// across, with depths that make the depth test pass and fail.
RandomTriangle Next(const Field& field, TriangleSource& wild, std::mt19937& rng, int32_t i) {
    RandomTriangle t = wild.Next(field.width, field.height);
    if (i % 2 == 0)
        return t;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float size = 1.0f + (field.largest - 1.0f) * unit(rng) * unit(rng);
    const float cx = -10.0f + float(field.width + 20) * unit(rng),
                cy = -10.0f + float(field.height + 20) * unit(rng);
    for (int k = 0; k < 3; ++k) {
        t.x[k] = cx + size * (unit(rng) - 0.5f);
        t.y[k] = cy + size * (unit(rng) - 0.5f);
        t.z[k] = 1.0f + 60.0f * unit(rng);
        t.u[k] = 3.0f * unit(rng) - 1.0f;
        t.v[k] = 3.0f * unit(rng) - 1.0f;
    }
    return t;
}

// How the fillers are told to fetch texels: through the row table only, or
// also as one block where the rows are one (the 32-bit kernels then gather).
enum class Fetch { kTable, kBlock };

uint64_t Checksum(const Filler& filler, int32_t bits, const Field& field, Fetch fetch) {
    RasterFrame frame(bits, field.width, field.height);
    EXPECT_TRUE(frame.ok);
    EXPECT_TRUE(zBuffer.Create(field.width, field.height));
    zBuffer.Clear();
    std::mt19937 rng(uint32_t(bits) * 101u);
    std::vector<uint8_t> texels(size_t(64 * 32 * frame.bytes));
    for (uint8_t& b : texels)
        b = uint8_t(rng());
    std::vector<const uint8_t*> rows;
    for (int32_t y = 0; y < 32; ++y)
        rows.push_back(texels.data() + size_t(y * 64 * frame.bytes));
    const TexelRows texture{rows.data(), 64, 32,
                            fetch == Fetch::kBlock ? TexelBlockStride(rows.data(), 64, 32) : 0};
    EXPECT_NE(fetch == Fetch::kBlock, texture.blockStride == 0);

    TriangleSource wild(uint32_t(bits) + 17u);
    for (int32_t i = 0; i < field.triangles; ++i) {
        RandomTriangle t = Next(field, wild, rng, i);
        filler.draw(t, frame.surface, texture, RowBand{});
    }
    uint64_t hash = Fnv1a(0xCBF29CE484222325ull, frame.surface.pixels,
                          size_t(frame.surface.pitch) * size_t(field.height));
    hash = Fnv1a(hash, reinterpret_cast<const uint8_t*>(zBuffer.buffer),
                 size_t(field.width) * size_t(field.height) * sizeof(uint32_t));
    zBuffer.Destroy();
    return hash;
}

// Each of `count` fillers from `first` on, at every depth of kAllDepths and
// whether its texels are fetched through the table or from the block, must
// leave its row of `expected` on the field.
void ExpectChecksums(const Filler* first, size_t count, const uint64_t (*expected)[4],
                     const Field& field) {
    for (size_t f = 0; f < count; ++f)
        for (size_t d = 0; d < 4; ++d)
            for (Fetch fetch : {Fetch::kTable, Fetch::kBlock}) {
                const uint64_t sum = Checksum(first[f], kAllDepths[d], field, fetch);
                EXPECT_EQ(sum, expected[f][d])
                    << first[f].name << " at " << kAllDepths[d] << " bits, "
                    << (fetch == Fetch::kBlock ? "block" : "table") << ": 0x" << std::hex << sum;
            }
}

constexpr size_t kFillerCount = sizeof kFillers / sizeof kFillers[0];

TEST(FillerChecksum, EveryFillerLeavesThePixelsItAlwaysHasAtEveryDepth) {
    // One row per filler of the table, one column per depth of kAllDepths.
    // The Gouraud and textured rows changed when triangles with corners past
    // the skeleton's range began to be drawn (cut to the guard band) instead
    // of refused; the last three rows are the perspective-correct fillers.
    const uint64_t expected[][4] = {
        {0x11C033937803899Cull, 0xF718091C0E402A9Cull, 0x955A11CA515046FEull,
         0x7E8FDADA12282C8Cull},
        {0x589E50BCE5531B45ull, 0xA5CBDF32C20FD2DBull, 0x3EAF4E894E24BA8Cull,
         0x92476C7D12AC7ADCull},
        {0xAA4BC96F3942F500ull, 0x93A123E375FB09EDull, 0x2B94CE83574CD2BFull,
         0x92FCED455E59410Eull},
        {0xDF3EBB928CCD1C40ull, 0x9579D35DB29AB77Bull, 0x8B694B1C2421AB09ull,
         0xEE918262AF1EF96Eull},
        {0xE0DA62DA8A861FAEull, 0xA807C28E87213521ull, 0xD6F4FAC7476B700Cull,
         0xEFE9C1F5FB2D9AC2ull},
        {0x87A14D0D7A8D8B67ull, 0x1B37F3CAE92D46E3ull, 0x425FF239058A5D80ull,
         0xFF1143CE998CE1A8ull},
        {0xFA27ABB0A0E2F30Eull, 0x26364EC1441BF309ull, 0x12C9B457B0EFBF6Cull,
         0xE9A4C9C9DDC20337ull},
        {0x51C20BE39DECF835ull, 0x63EAC74577B23936ull, 0x3E2AD739D7AEBC85ull,
         0xC6428E4987C92119ull},
        {0xD8807F238F9CC905ull, 0x24F11871BB3E869Bull, 0x367B6D0CC4040B52ull,
         0xC1189FEC1F96BE52ull},
        {0xB58D701CBF7809ull, 0x2FC45BD1C9A8FC46ull, 0xC7A9068D9489BA11ull, 0x77AF9B75E2D39CC4ull},
    };
    static_assert(sizeof expected / sizeof expected[0] == kFillerCount);
    ExpectChecksums(kFillers, kFillerCount, expected, kSmallFrame);
}

TEST(FillerChecksum, PerspectiveSpansLongerThanABatchOfStretchesKeepTheirPixels) {
    // Spans of up to 1 000 pixels: the stretches of one span are worked out
    // in several batches, each going on from where the one before ended.
    constexpr Field kWideFrame{1000, 48, 1400, 300};
    const uint64_t expected[][4] = {
        {0xF519CB7BC1E50630ull, 0xCF7665E91FC64F55ull, 0x56650E60EA2F8DA3ull,
         0x2063992BF47AC230ull},
        {0xC0879673E8D20F41ull, 0xF874819EE6814499ull, 0x495910FF00E9300Dull,
         0x7CA7BCC5E85D8863ull},
        {0xF3CC15C0F0617D3Dull, 0x3C2F8466FFE7D054ull, 0x4509E2C1D0DB659Dull,
         0x6D16BB7D53825BA8ull},
    };
    // The table's last three fillers are the perspective-correct ones.
    ExpectChecksums(kFillers + kFillerCount - 3, 3, expected, kWideFrame);
}

} // namespace
