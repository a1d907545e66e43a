/*
 * Tests material colour scaling and the material setters. Scaling converts a coefficient to 16.16
 * fixed point, multiplies each channel by it and truncates. The setters pick a shading mode and
 * pack the base colour for the selected pixel format.
 */
#include "scene/Material.h"
#include "display/PixelFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(Material, ReflectanceScalesInFixedPointTowardZero) {
    struct Case {
        Color color;
        float k;
        int32_t r, g, b;
    } cases[] = {
        {Color(200, 100, 50, 0), 0.5f, 100, 50, 25},
        {Color(255, 255, 255, 0), 0.5f, 127, 127, 127},
        {Color(255, 17, 3, 0), 1.0f, 255, 17, 3},
        {Color(255, 255, 255, 0), 0.0f, 0, 0, 0},
        {Color(100, 100, 100, 0), 0.2f, 19, 19, 19}, // 0.2 is 13107/65536
        // A coefficient beyond 16.16 saturates at its largest value.
        {Color(255, 255, 255, 0), 1e20f, 8355839, 8355839, 8355839},
    };
    // 0.5 is 32768 in 16.16, so 255 x 32768 >> 16 = 127 after truncation. 0.2 is 13107, so 100 x
    // 13107 >> 16 = 19. A huge coefficient saturates to 0x7FFFFFFF, and 255 x 0x7FFFFFFF >> 16 =
    // 8355839.
    for (const Case& c : cases) {
        Color scaled = ScaleColor(c.color, c.k);
        EXPECT_EQ(scaled.r, c.r) << c.k;
        EXPECT_EQ(scaled.g, c.g) << c.k;
        EXPECT_EQ(scaled.b, c.b) << c.k;
        // Alpha comes out as 255 whatever alpha the input colour had.
        EXPECT_EQ(scaled.a, 255);
    }
}

TEST(Material, SettersChooseShadingAndPackTheBaseColour) {
    // The packed colour depends on the selected format, so the 16-bit format is chosen before any
    // setter runs.
    SelectPixelFormat(16);
    const Color color(200, 100, 50, 0);
    Material m;
    m.SetFlat(color, 0.5f, 1.0f, 0.0f, nullptr, true);
    EXPECT_EQ(m.shading, SHADE_FLAT);
    EXPECT_EQ(m.packedColor, PackRGB565(200, 100, 50));
    EXPECT_TRUE(m.wireframe);
    // Ambient 0.5 x red 200 gives 100. Diffuse 1.0 x green 100 gives 100. Emissive 0 gives 0.
    EXPECT_EQ(m.ambient.r, 100);
    EXPECT_EQ(m.diffuse.g, 100);
    EXPECT_EQ(m.emissive.b, 0);

    m.SetGouraud(color, 0.5f, 1.0f, 0.0f, nullptr, false);
    EXPECT_EQ(m.shading, SHADE_GOURAUD);
    EXPECT_FALSE(m.wireframe);

    // Pure leaves the reflectances of an earlier set-up alone.
    m.SetPure(Color(255, 255, 255, 0), nullptr, false);
    EXPECT_EQ(m.shading, SHADE_PURE);
    EXPECT_EQ(m.packedColor, 0xFFFFu);
    EXPECT_EQ(m.ambient.r, 100);

    // Set takes the three colours as given, without scaling, and selects Gouraud shading.
    m.Set(color, Color(1, 2, 3, 4), Color(5, 6, 7, 8), Color(9, 10, 11, 12), nullptr, false);
    EXPECT_EQ(m.shading, SHADE_GOURAUD);
    EXPECT_EQ(m.ambient.b, 3);
    EXPECT_EQ(m.diffuse.r, 5);
    EXPECT_EQ(m.emissive.a, 12);
}

} // namespace
