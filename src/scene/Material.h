#pragma once

#include "math/Color.h"

#include <cstdint>

class Texture;

enum MaterialShading : int32_t { SHADE_PURE = 1, SHADE_FLAT = 2, SHADE_GOURAUD = 3 };

// How a polygon is drawn. A default material has shading 0, which every
// stage treats as "draw nothing", so an unset slot can never be mistaken for
// a real one.
struct Material {
    int32_t shading = 0;
    Color color{0, 0, 0, 0};
    Color emissive{0, 0, 0, 0};
    Color ambient{0, 0, 0, 0};
    Color diffuse{0, 0, 0, 0};
    uint32_t packedColor = 0;
    bool wireframe = false;
    Texture* texture = nullptr; // not owned by the material; the mesh frees it

    void SetPure(const Color& color, Texture* texture, bool wireframe);
    // ka, kd, ke scale color into ambient, diffuse and emissive reflectance.
    void SetFlat(const Color& color, float ka, float kd, float ke, Texture* texture,
                 bool wireframe);
    void SetGouraud(const Color& color, float ka, float kd, float ke, Texture* texture,
                    bool wireframe);
    void Set(const Color& color, const Color& ambient, const Color& diffuse, const Color& emissive,
             Texture* texture, bool wireframe);
};

// color scaled by a reflectance coefficient in 16.16 fixed point, truncated
// toward zero; alpha is always 255.
Color ScaleColor(const Color& color, float coefficient);
