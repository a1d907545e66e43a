#include "display/PixelFormat.h"
#include "model/MeshPolygon.h"
#include "render/RenderList.h"
#include "scene/LightTable.h"
#include "scene/Material.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sample's lights: white ambient, and a white directional light with no
// ambient part shining along (-1, -1, 1).
void SampleLights() {
    ClearLights();
    NewLight()->SetAmbient(Color(255, 255, 255, 0));
    NewLight()->SetInfinite(Color(0, 0, 0, 0), Color(255, 255, 255, 0), Vector4(-1, -1, 1, 1));
}

const float kThird = 1.0f / std::sqrt(3.0f);
const Vector4 kTowardsLight = Vector4(kThird, kThird, -kThird, 1);
const Vector4 kAwayFromLight = Vector4(-kThird, -kThird, kThird, 1);

RenderPolygon Lit(Material& m, const Vector4& normal) {
    RenderPolygon p;
    p.material = &m;
    p.normal = normal;
    for (Vertex& v : p.vertices)
        v.normal = normal;
    return p;
}

uint32_t Grey(int32_t c) {
    return PackRGB888(c, c, c);
}

class Lighting : public ::testing::Test {
  protected:
    void SetUp() override {
        SelectPixelFormat(32);
        SampleLights();
    }
    void TearDown() override { ClearLights(); }

    // Lights one polygon of material m facing `normal` and returns the list.
    RenderList& LightOne(Material& m, const Vector4& normal, uint32_t state = 0) {
        list.Reset();
        RenderPolygon p = Lit(m, normal);
        p.state = state;
        p.litColors[1] = p.litColors[2] = 0xABCDEF;
        list.Add(p);
        list.Light();
        return list;
    }

    RenderList list;
};

TEST_F(Lighting, FlatTruncatesAndGouraudRounds) {
    struct Case {
        int32_t shading;
        int32_t ambient, diffuse, emissive;
        Vector4 normal;
        int32_t expected;
    } cases[] = {
        // Turned away from the directional light: 255 x 64 x 256 alone.
        {SHADE_FLAT, 64, 0, 0, kAwayFromLight, 63},
        {SHADE_GOURAUD, 64, 0, 0, kAwayFromLight, 64},
        // At 54.7 degrees: i = trunc(256 x 0.57735) = 147, (4177920 + 4798080) >> 16.
        {SHADE_FLAT, 64, 128, 0, Vector4(0, 0, -1, 1), 136},
        {SHADE_GOURAUD, 64, 128, 0, Vector4(0, 0, -1, 1), 137},
        // Sums beyond 255 clamp, flat and Gouraud alike.
        {SHADE_FLAT, 255, 255, 0, kTowardsLight, 255},
        {SHADE_GOURAUD, 255, 255, 0, kTowardsLight, 255},
        {SHADE_FLAT, 0, 0, 200, kAwayFromLight, 200},
    };
    for (const Case& c : cases) {
        Material m;
        m.Set(Color(255, 255, 255, 0), Color(c.ambient, c.ambient, c.ambient, 0),
              Color(c.diffuse, c.diffuse, c.diffuse, 0),
              Color(c.emissive, c.emissive, c.emissive, 0), nullptr, false);
        m.shading = c.shading;
        const RenderPolygon& p = LightOne(m, c.normal).polygons[0];
        EXPECT_EQ(p.litColors[0], Grey(c.expected)) << c.shading << " " << c.ambient;
        if (c.shading == SHADE_GOURAUD)
            EXPECT_EQ(p.litColors[2], Grey(c.expected));
        else
            EXPECT_EQ(p.litColors[2], 0xABCDEFu); // flat writes only the first colour
    }
}

TEST_F(Lighting, FullIncidenceAddsTheDiffuseTerm) {
    // A light travelling along -z onto a face whose normal is +z: i = 256 exactly.
    ClearLights();
    NewLight()->SetAmbient(Color(255, 255, 255, 0));
    NewLight()->SetInfinite(Color(0, 0, 0, 0), Color(255, 255, 255, 0), Vector4(0, 0, -1, 1));
    Material m;
    m.Set(Color(0, 0, 0, 0), Color(64, 64, 64, 0), Color(128, 128, 128, 0), Color(0, 0, 0, 0),
          nullptr, false);
    m.shading = SHADE_FLAT;
    // (255 x 64 x 256 + 255 x 128 x 256) >> 16 = 191
    EXPECT_EQ(LightOne(m, Vector4(0, 0, 1, 1)).polygons[0].litColors[0], Grey(191));
    m.shading = SHADE_GOURAUD; // (12533760 + 32768) >> 16 rounds to 191 as well
    EXPECT_EQ(LightOne(m, Vector4(0, 0, 1, 1)).polygons[0].litColors[1], Grey(191));
}

TEST_F(Lighting, LightsThatAreOffOrUntypedAddNothing) {
    Material m;
    m.Set(Color(0, 0, 0, 0), Color(64, 64, 64, 0), Color(0, 0, 0, 0), Color(0, 0, 0, 0), nullptr,
          false);
    m.shading = SHADE_FLAT;
    lights[0].state = 0;
    EXPECT_EQ(LightOne(m, kAwayFromLight).polygons[0].litColors[0], Grey(0));
    lights[0].state = LIGHT_ON;
    lights[0].type = 0;
    EXPECT_EQ(LightOne(m, kAwayFromLight).polygons[0].litColors[0], Grey(0));
    lights[0].type = 5;
    EXPECT_EQ(LightOne(m, kAwayFromLight).polygons[0].litColors[0], Grey(0));
}

TEST_F(Lighting, SkippedAndUnlitPolygonsGetColourZero) {
    Material m;
    m.SetGouraud(Color(255, 255, 255, 0), 1, 1, 1, nullptr, false);
    for (uint32_t state : {uint32_t(POLY_BACKFACE), uint32_t(POLY_CLIPPED)}) {
        const RenderPolygon& p = LightOne(m, kTowardsLight, state).polygons[0];
        EXPECT_EQ(p.litColors[0], 0u);
        EXPECT_EQ(p.litColors[1], 0xABCDEFu);
    }
    m.SetPure(Color(255, 255, 255, 0), nullptr, false);
    EXPECT_EQ(LightOne(m, kTowardsLight).polygons[0].litColors[0], 0u);
}

TEST_F(Lighting, ColoursAndReflectancesAreTakenAsTheyStand) {
    // The directional light travels along -z; the normal (0, 0.866, 0.5) meets
    // it at i = trunc(256 x 0.5) = 128. The ambient light is grey `ambientLight`.
    const Vector4 kIncidence128(0, 0.8660254f, 0.5f, 1);
    struct Case {
        const char* what;
        int32_t shading, color;
        float ka, kd, ke;
        int32_t ambientLight, diffuseLight;
        int32_t expected;
    } cases[] = {
        // The file line "m flat 100 100 100 0 4 0": diffuse 400,
        // 255 x 400 x 128 = 13056000, >> 16 = 199.
        {"kd 4", SHADE_FLAT, 100, 0, 4, 0, 255, 255, 199},
        {"kd 4, Gouraud", SHADE_GOURAUD, 100, 0, 4, 0, 255, 255, 199}, // + 32768: 199.7
        // ka 2 on 200: ambient 400, 255 x 400 x 256 >> 16 = 398, clamped to 255.
        {"ka 2", SHADE_FLAT, 200, 2, 0, 0, 255, 255, 255},
        // A light brighter than 255: 510 x 100 x 128 = 6528000, >> 16 = 99.
        {"bright light", SHADE_FLAT, 100, 0, 1, 0, 255, 510, 99},
        // A negative emissive term darkens: -100 x 65536 + 255 x 200 x 256 = 6502400, 99.
        {"negative ke", SHADE_FLAT, 200, 1, 0, -0.5f, 255, 0, 99},
        // Below black is black, never a negative component.
        {"below black", SHADE_GOURAUD, 200, 0, 0, -1, 255, 255, 0},
    };
    for (const Case& c : cases) {
        ClearLights();
        int32_t a = c.ambientLight, d = c.diffuseLight;
        NewLight()->SetAmbient(Color(a, a, a, 0));
        NewLight()->SetInfinite(Color(0, 0, 0, 0), Color(d, d, d, 0), Vector4(0, 0, -1, 1));
        Material m;
        m.SetFlat(Color(c.color, c.color, c.color, 0), c.ka, c.kd, c.ke, nullptr, false);
        m.shading = c.shading;
        const RenderPolygon& p = LightOne(m, kIncidence128).polygons[0];
        EXPECT_EQ(p.litColors[0], Grey(c.expected)) << c.what;
        if (c.shading == SHADE_GOURAUD) {
            EXPECT_EQ(p.litColors[2], Grey(c.expected)) << c.what;
        }
    }
}

TEST_F(Lighting, OutOfRangeColoursAndNormalsSaturate) {
    Material m;
    m.Set(Color(0, 0, 0, 0), Color(-50, 9999, 64, 0), Color(INT32_MAX, 0, 0, 0), Color(0, 0, 0, 0),
          nullptr, false);
    m.shading = SHADE_FLAT;
    // A degenerate triangle's NaN normal lights only by the ambient term:
    // 255 x -50 x 256 is below black, 255 x 9999 x 256 far above white.
    EXPECT_EQ(LightOne(m, Vector4(NAN, NAN, NAN, 1)).polygons[0].litColors[0],
              PackRGB888(0, 255, 63));
    EXPECT_EQ(LightOne(m, Vector4(1e30f, 1e30f, -1e30f, 1)).polygons[0].litColors[0],
              PackRGB888(255, 255, 63));

    // Products and sums beyond 64 bits saturate: white one way, black the other.
    ClearLights();
    for (int n = 0; n < 3; ++n)
        NewLight()->SetInfinite(Color(INT32_MAX, INT32_MAX, INT32_MAX, 0),
                                Color(INT32_MAX, INT32_MAX, INT32_MAX, 0), Vector4(0, 0, -1, 1));
    m.Set(Color(0, 0, 0, 0), Color(INT32_MAX, INT32_MIN, INT32_MIN, 0),
          Color(INT32_MAX, INT32_MIN, INT32_MIN, 0), Color(INT32_MAX, INT32_MIN, INT32_MIN, 0),
          nullptr, false);
    EXPECT_EQ(LightOne(m, Vector4(0, 0, 1, 1)).polygons[0].litColors[0], PackRGB888(255, 0, 0));
}

} // namespace
