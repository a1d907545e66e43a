#pragma once

#include "math/Color.h"
#include "math/Vector4.h"

#include <cstdint>

enum LightType : int32_t { LIGHT_AMBIENT = 1, LIGHT_INFINITE = 2 };
enum LightState : int32_t { LIGHT_ON = 1 };

// One entry of the process-wide light table (scene/LightTable.h). A fresh
// slot has type 0 and state 0: it lights nothing until it is set.
struct Light {
    int32_t type = 0;
    int32_t state = 0;
    Color ambient{0, 0, 0, 0};
    Color diffuse{0, 0, 0, 0};
    Vector4 position{0, 0, 0, 1};
    Vector4 direction{0, 0, 0, 1}; // the way the light travels, unit length

    void SetAmbient(const Color& color);
    void SetInfinite(const Color& ambient, const Color& diffuse, const Vector4& direction);
};
