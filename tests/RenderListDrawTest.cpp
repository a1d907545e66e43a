#include "model/MeshPolygon.h"
#include "model/Texture.h"
#include "raster/ZBuffer.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include "RasterFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A screen-space triangle record, vertices given in pixels.
RenderPolygon Triangle(Material& material, float x0, float y0, float x1, float y1, float x2,
                       float y2) {
    RenderPolygon p;
    p.material = &material;
    const float xy[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
    for (int k = 0; k < 3; ++k)
        p.vertices[k].position = Vector4(xy[k][0], xy[k][1], 1, 1);
    return p;
}

Material MaterialWith(int32_t shading, bool wireframe, uint32_t packedColor = 0) {
    Material m;
    m.shading = shading;
    m.wireframe = wireframe;
    m.packedColor = packedColor;
    return m;
}

// A 4 x 4 texture of one 32-bit texel value over memory of its own.
class OneTexelTexture {
  public:
    explicit OneTexelTexture(uint32_t texel) : texels(16, texel) {
        texture.width = texture.height = 4;
        for (int32_t y = 0; y < 4; ++y)
            texture.rows.push_back(reinterpret_cast<uint8_t*>(texels.data() + 4 * y));
    }
    std::vector<uint32_t> texels;
    Texture texture;
};

// A 32 x 32 texture of distinct texels whose row k lies at row placed(k)
// of its memory, so its table may list one block's rows in any order.
constexpr int32_t kLaidSide = 32;
int32_t InOrder(int32_t k) {
    return k;
}
int32_t Scrambled(int32_t k) {
    return (k * 7) % kLaidSide;
}
int32_t BottomUp(int32_t k) {
    return kLaidSide - 1 - k;
}

class LaidTexture {
  public:
    explicit LaidTexture(int32_t (*placed)(int32_t)) : texels(kLaidSide * kLaidSide) {
        texture.width = texture.height = kLaidSide;
        for (int32_t k = 0; k < kLaidSide; ++k) {
            uint32_t* row = texels.data() + placed(k) * kLaidSide;
            for (int32_t x = 0; x < kLaidSide; ++x)
                row[x] = 0x404040u | (uint32_t(k * kLaidSide + x) * 2654435761u >> 8);
            texture.rows.push_back(reinterpret_cast<uint8_t*>(row));
        }
    }
    std::vector<uint32_t> texels;
    Texture texture;
};

class RenderListDraw : public testing::Test {
  protected:
    void SetUp() override { zBuffer.Destroy(); }
    void TearDown() override { zBuffer.Destroy(); }

    // Draws the records in insertion order (the order pointers rest on their
    // slots until a sort) and leaves the frame's lock count as it found it.
    void Draw(RasterFrame& frame, const std::vector<RenderPolygon>& records) {
        RenderList list;
        for (const RenderPolygon& record : records)
            list.Add(record);
        const int32_t locks = frame.surface.lockCount;
        list.Draw(frame.surface);
        EXPECT_EQ(frame.surface.lockCount, locks);
    }
};

TEST_F(RenderListDraw, EmptyListDrawsNothing) {
    RasterFrame frame(16, 8, 8);
    Draw(frame, {});
    EXPECT_TRUE(frame.Spans().empty());
}

// Each material column picks its filler and colours: pure the material's
// colour, flat the first lit colour, Gouraud one lit colour per vertex.
TEST_F(RenderListDraw, ShadingSelectsFillerAndColours) {
    for (int32_t bits : kAllDepths) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        RasterFrame frame(bits, 16, 12);
        const uint32_t red = PackColor(255, 0, 0), green = PackColor(0, 255, 0),
                       blue = PackColor(0, 0, 255);
        Material pure = MaterialWith(SHADE_PURE, false, red);
        Material flat = MaterialWith(SHADE_FLAT, false);
        Material gouraud = MaterialWith(SHADE_GOURAUD, false);
        RenderPolygon a = Triangle(pure, 0, 0, 4, 0, 0, 4);
        RenderPolygon b = Triangle(flat, 6, 0, 10, 0, 6, 4);
        b.litColors[0] = green;
        b.litColors[1] = b.litColors[2] = red;
        RenderPolygon c = Triangle(gouraud, 0, 6, 8, 6, 0, 11);
        c.litColors[0] = blue;
        c.litColors[1] = c.litColors[2] = green;
        Draw(frame, {a, b, c});

        EXPECT_EQ(frame.Pixel(0, 0), frame.Mask(red));
        EXPECT_EQ(frame.Pixel(6, 0), frame.Mask(green));
        EXPECT_EQ(frame.Pixel(10, 0), frame.Mask(green)); // flat: inclusive span end
        EXPECT_EQ(frame.Pixel(0, 6), blue);               // Gouraud: starts on vertex 0's colour
        EXPECT_NE(frame.Pixel(6, 6), blue);
        EXPECT_FALSE(frame.Written(8, 6)); // Gouraud: end column left out
    }
}

TEST_F(RenderListDraw, SkipsBackFacesClippedUnshadedAndMaterialless) {
    RasterFrame frame(32, 8, 8);
    Material pure = MaterialWith(SHADE_PURE, false, 0xFFFFFF);
    Material wire = MaterialWith(SHADE_PURE, true, 0xFFFFFF);
    Material unshaded = MaterialWith(0, false, 0xFFFFFF);
    Material unshadedWire = MaterialWith(0, true, 0xFFFFFF);
    RenderPolygon backFace = Triangle(pure, 0, 0, 7, 0, 0, 7);
    backFace.state = POLY_BACKFACE;
    RenderPolygon backWire = Triangle(wire, 0, 0, 7, 0, 0, 7);
    backWire.state = POLY_BACKFACE;
    RenderPolygon clipped = Triangle(pure, 0, 0, 7, 0, 0, 7);
    clipped.state = POLY_CLIPPED;
    RenderPolygon noMaterial = Triangle(pure, 0, 0, 7, 0, 0, 7);
    noMaterial.material = nullptr;
    Draw(frame, {backFace, backWire, clipped, noMaterial, Triangle(unshaded, 0, 0, 7, 0, 0, 7),
                 Triangle(unshadedWire, 0, 0, 7, 0, 0, 7)});
    EXPECT_TRUE(frame.Spans().empty());
}

// Edge colours by shading: pure draws all three edges in the material's
// colour, flat in the polygon's lit colour, Gouraud each edge in the colour of
// the vertex it starts from.
TEST_F(RenderListDraw, WireframeEdgeColoursFollowTheShading) {
    const uint32_t material = 0xFFFF00, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
    struct Case {
        const char* what;
        int32_t shading;
        uint32_t top, diagonal, left; // edges 0 -> 1, 1 -> 2, 2 -> 0
    } cases[] = {
        {"pure", SHADE_PURE, material, material, material},
        {"flat", SHADE_FLAT, red, red, red},
        {"gouraud", SHADE_GOURAUD, red, green, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RasterFrame frame(32, 12, 12);
        Material wire = MaterialWith(c.shading, true, material);
        RenderPolygon p = Triangle(wire, 1, 1, 9.7f, 1, 1, 9.2f); // ends truncate to 9
        p.litColors[0] = red;
        p.litColors[1] = green;
        p.litColors[2] = blue;
        Draw(frame, {p});
        EXPECT_EQ(frame.Pixel(5, 1), c.top);      // vertex 0 -> 1 along the top
        EXPECT_EQ(frame.Pixel(5, 5), c.diagonal); // vertex 1 -> 2 on the diagonal
        EXPECT_EQ(frame.Pixel(1, 5), c.left);     // vertex 2 -> 0 down the left
        EXPECT_FALSE(frame.Written(4, 3));        // the inside stays empty
        EXPECT_FALSE(frame.Written(10, 1));
    }
}

// Sort and draw together: three nested triangles inserted near, far, middle
// are drawn in the sorted order, so far to near leaves the nearest on top.
TEST_F(RenderListDraw, SortedListDrawsInItsSortedOrder) {
    const uint32_t nearColour = 0xFF0000, middleColour = 0x00FF00, farColour = 0x0000FF;
    Material nearM = MaterialWith(SHADE_PURE, false, nearColour);
    Material middleM = MaterialWith(SHADE_PURE, false, middleColour);
    Material farM = MaterialWith(SHADE_PURE, false, farColour);
    RenderPolygon nearP = Triangle(nearM, 0, 0, 4, 0, 0, 4);
    RenderPolygon farP = Triangle(farM, 0, 0, 12, 0, 0, 12);
    RenderPolygon middleP = Triangle(middleM, 0, 0, 8, 0, 0, 8);
    nearP.depth = 30;
    farP.depth = 90;
    middleP.depth = 60;
    struct Case {
        const char* what;
        bool sort, frontToBack;
        uint32_t at1, at5, at9; // pixels (1, 1), (5, 1), (9, 1)
    } cases[] = {
        {"far to near", true, false, nearColour, middleColour, farColour},
        {"near to far", true, true, farColour, farColour, farColour},
        {"unsorted: insertion order", false, false, middleColour, middleColour, farColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RasterFrame frame(32, 16, 16);
        RenderList list;
        for (const RenderPolygon& p : {nearP, farP, middleP})
            list.Add(p);
        if (c.sort)
            list.Sort(c.frontToBack);
        list.Draw(frame.surface);
        EXPECT_EQ(frame.Pixel(1, 1), c.at1);
        EXPECT_EQ(frame.Pixel(5, 1), c.at5);
        EXPECT_EQ(frame.Pixel(9, 1), c.at9);
    }
}

TEST_F(RenderListDraw, WireframeSurvivesUnusableCoordinates) {
    RasterFrame frame(32, 8, 8);
    Material wire = MaterialWith(SHADE_PURE, true, 0xFFFFFF);
    Draw(frame, {Triangle(wire, std::nanf(""), 0, 1e30f, -1e30f, 3, 3)});
    EXPECT_TRUE(frame.PaddingUntouched());
}

// Untextured polygons never read or write the depth buffer, even when it
// exists: a later one overwrites an earlier one wherever they overlap.
TEST_F(RenderListDraw, UntexturedPolygonsIgnoreTheDepthBuffer) {
    RasterFrame frame(32, 8, 8);
    ASSERT_TRUE(zBuffer.Create(8, 8));
    zBuffer.Clear();
    Material first = MaterialWith(SHADE_PURE, false, 0x0000FF);
    Material second = MaterialWith(SHADE_PURE, false, 0x00FF00);
    Draw(frame, {Triangle(first, 0, 0, 8, 0, 0, 8), Triangle(second, 0, 0, 8, 0, 0, 8)});
    EXPECT_EQ(frame.Pixel(1, 1), 0x00FF00u);
    EXPECT_EQ(zBuffer.buffer[9], ZBuffer::kFar);
}

// Textured pure and flat polygons go through the depth test when the buffer
// exists: of two at the same depth the first stays, while an untextured one
// drawn later overwrites both. A textured Gouraud polygon never tests depth.
TEST_F(RenderListDraw, TexturedColumnsUseTheDepthBufferOnlyForPureAndFlat) {
    SelectPixelFormat(32);
    OneTexelTexture white(0xFFFFFF);
    Material blue = MaterialWith(SHADE_PURE, false, 0x0000FF);
    Material green = MaterialWith(SHADE_FLAT, false);
    Material gouraud = MaterialWith(SHADE_GOURAUD, false);
    Material plainRed = MaterialWith(SHADE_PURE, false, 0xFF0000);
    blue.texture = green.texture = gouraud.texture = &white.texture;
    RenderPolygon first = Triangle(blue, 0, 0, 8, 0, 0, 8);
    RenderPolygon second = Triangle(green, 0, 0, 8, 0, 0, 8);
    second.litColors[0] = 0x00FF00;
    RenderPolygon shaded = Triangle(gouraud, 0, 0, 8, 0, 0, 8);
    shaded.litColors[0] = shaded.litColors[1] = shaded.litColors[2] = 0x00FF00;

    {
        RasterFrame frame(32, 8, 8);
        Draw(frame, {first}); // no depth buffer: drawn, modulated by its colour
        EXPECT_EQ(frame.Pixel(1, 1), 0x0000FEu);
    }
    ASSERT_TRUE(zBuffer.Create(8, 8));
    zBuffer.Clear();
    RasterFrame frame(32, 8, 8);
    Draw(frame, {first, second});
    EXPECT_EQ(frame.Pixel(1, 1), 0x0000FEu);
    Draw(frame, {shaded});
    EXPECT_EQ(frame.Pixel(1, 1), 0x00FE00u);
    Draw(frame, {Triangle(plainRed, 0, 0, 8, 0, 0, 8)});
    EXPECT_EQ(frame.Pixel(1, 1), 0xFF0000u);
}

TEST_F(RenderListDraw, TextureWithoutRowsDrawsAsItsUntexturedTwin) {
    RasterFrame frame(32, 8, 8);
    Texture empty;
    empty.width = empty.height = 4; // no row table
    Material pure = MaterialWith(SHADE_PURE, false, 0x123456);
    pure.texture = &empty;
    Draw(frame, {Triangle(pure, 0, 0, 8, 0, 0, 8)});
    EXPECT_EQ(frame.Pixel(1, 1), 0x123456u);
}

// A texture whose table lists the rows of its block out of order must be read
// through the table: every filler draws with it what it draws with the same
// texels laid out in order, and a block laid out bottom up (rows one stride
// apart, going down in memory) is a block too.
TEST_F(RenderListDraw, TexturesAreReadRowByRowWhateverOrderTheirTableGivesTheRows) {
    LaidTexture reference(InOrder), scrambled(Scrambled), bottomUp(BottomUp);
    LaidTexture* const others[] = {&scrambled, &bottomUp};

    // One textured triangle per shading, wide enough for the eight-pixel
    // kernels, drawn affine and perspective-correct, with and without depth.
    auto picture = [&](Texture& texture, bool perspective, bool depth) {
        SelectPixelFormat(32);
        RasterFrame frame(32, 96, 64);
        if (depth) {
            EXPECT_TRUE(zBuffer.Create(96, 64));
            zBuffer.Clear();
        }
        Material flat = MaterialWith(SHADE_FLAT, false);
        Material gouraud = MaterialWith(SHADE_GOURAUD, false);
        flat.texture = gouraud.texture = &texture;
        RenderList list;
        list.perspectiveTexturing = perspective;
        const float uv[3][2] = {{0.1f, 0.0f}, {2.3f, 0.4f}, {0.7f, 1.9f}};
        for (Material* m : {&flat, &gouraud}) {
            RenderPolygon p = Triangle(*m, 1, 2, 95, 9, 20, 63);
            for (int k = 0; k < 3; ++k) {
                p.vertices[k].position.z = 2.0f + float(k);
                p.vertices[k].texCoord = TexCoord(uv[k][0], uv[k][1]);
                p.litColors[k] = 0xC08040u >> k;
            }
            list.Add(p);
        }
        list.Draw(frame.surface);
        zBuffer.Destroy();
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 96; ++x)
                pixels.push_back(frame.Pixel(x, y));
        return pixels;
    };
    for (bool perspective : {false, true})
        for (bool depth : {false, true}) {
            const std::vector<uint32_t> expected = picture(reference.texture, perspective, depth);
            for (LaidTexture* other : others)
                EXPECT_EQ(picture(other->texture, perspective, depth), expected)
                    << "perspective " << perspective << ", depth " << depth;
        }
}

// A list whose polygons take turns among a hundred textures, every other one
// listing its rows out of order, draws each with its own rows: what the band
// remembers of one texture never stands for another's.
TEST_F(RenderListDraw, ManyTexturesTakingTurnsInOneListKeepTheirOwnRows) {
    constexpr int32_t kTextures = 100, kColumns = 10, kCell = 32;
    std::vector<std::unique_ptr<LaidTexture>> mixed, ordered;
    std::vector<Material> mixedMaterials(kTextures), orderedMaterials(kTextures);
    for (int32_t i = 0; i < kTextures; ++i) {
        mixed.push_back(std::make_unique<LaidTexture>(i % 2 ? Scrambled : InOrder));
        ordered.push_back(std::make_unique<LaidTexture>(InOrder));
        mixedMaterials[i] = MaterialWith(SHADE_PURE, false, 0xFFFFFF);
        orderedMaterials[i] = mixedMaterials[i];
        mixedMaterials[i].texture = &mixed[i]->texture;
        orderedMaterials[i].texture = &ordered[i]->texture;
    }
    // Each texture on a triangle of its own cell, wide enough for the
    // eight-pixel kernel; the whole round twice, so that every texture comes
    // back after all the others.
    auto picture = [&](std::vector<Material>& materials) {
        SelectPixelFormat(32);
        RasterFrame frame(32, kColumns * kCell, kTextures / kColumns * kCell);
        RenderList list;
        for (int32_t round = 0; round < 2; ++round)
            for (int32_t i = 0; i < kTextures; ++i) {
                const float x = float(i % kColumns * kCell), y = float(i / kColumns * kCell);
                RenderPolygon p =
                    Triangle(materials[i], x + 1, y + 1, x + 31, y + 4, x + 3, y + 30);
                const float uv[3][2] = {{0.0f, 0.1f}, {0.9f, 0.3f}, {0.2f, 0.95f}};
                for (int k = 0; k < 3; ++k)
                    p.vertices[k].texCoord = TexCoord(uv[k][0], uv[k][1]);
                list.Add(p);
            }
        list.Draw(frame.surface);
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < frame.surface.height; ++y)
            for (int32_t x = 0; x < frame.surface.width; ++x)
                pixels.push_back(frame.Pixel(x, y));
        return pixels;
    };
    EXPECT_EQ(picture(mixedMaterials), picture(orderedMaterials));
}

} // namespace
