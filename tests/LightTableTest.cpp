/*
 * Tests the global light table and the infinite light's setup. The table's array grows in blocks
 * of ten and keeps earlier entries, and the infinite light normalises its direction.
 */
#include "scene/LightTable.h"

#include <gtest/gtest.h>

namespace {

TEST(LightTable, GrowsByTenAndKeepsTheLights) {
    ClearLights();
    for (int i = 0; i < 10; ++i)
        NewLight()->SetAmbient(Color(i, i, i, 0));
    // Ten lights fill the first block exactly. The eleventh grows the capacity to 20 and lands at
    // index 10 with type and state zero.
    EXPECT_EQ(lightCapacity, 10);
    Light* eleventh = NewLight();
    EXPECT_EQ(lightCapacity, 20);
    EXPECT_EQ(lightCount, 11);
    EXPECT_EQ(eleventh, &lights[10]);
    EXPECT_EQ(eleventh->type, 0);
    EXPECT_EQ(eleventh->state, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(lights[i].type, LIGHT_AMBIENT);
        EXPECT_EQ(lights[i].ambient.r, i);
    }
    ClearLights();
    EXPECT_EQ(lights, nullptr);
    EXPECT_EQ(lightCount, 0);
}

TEST(LightTable, InfiniteLightStoresAUnitDirection) {
    Light light;
    light.SetInfinite(Color(0, 0, 0, 0), Color(255, 255, 255, 0), Vector4(-1, -1, 1, 1));
    EXPECT_EQ(light.type, LIGHT_INFINITE);
    EXPECT_EQ(light.state, LIGHT_ON);
    // (-1, -1, 1) has length sqrt 3, so each component becomes ±1/sqrt 3 ≈ 0.57735, while w stays
    // 1.
    EXPECT_NEAR(light.direction.x, -0.57735f, 1e-5f);
    EXPECT_NEAR(light.direction.y, -0.57735f, 1e-5f);
    EXPECT_NEAR(light.direction.z, 0.57735f, 1e-5f);
    EXPECT_EQ(light.direction.w, 1.0f);
    EXPECT_EQ(light.diffuse.g, 255);
}

} // namespace
