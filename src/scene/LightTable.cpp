#include "scene/LightTable.h"

#include <algorithm>

Light* lights = nullptr;
int32_t lightCount = 0;
int32_t lightCapacity = 0;

namespace {

constexpr int32_t kLightGrowth = 10;

// Frees the table when the process ends, after every user of it is gone.
struct LightTableOwner {
    ~LightTableOwner() { ClearLights(); }
} lightTableOwner;

} // namespace

Light* NewLight() {
    if (lights == nullptr || lightCount >= lightCapacity) {
        Light* grown = new Light[lightCapacity + kLightGrowth];
        if (lights != nullptr)
            std::copy(lights, lights + lightCapacity, grown);
        delete[] lights;
        lights = grown;
        lightCapacity += kLightGrowth;
    }
    return &lights[lightCount++];
}

void ClearLights() {
    delete[] lights;
    lights = nullptr;
    lightCount = 0;
    lightCapacity = 0;
}
