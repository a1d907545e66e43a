// Fixed-point lighting of the render list: emissive, ambient and directional
// diffuse terms in 16.16 per channel, packed into screen colours.
#include "render/RenderList.h"

#include "display/PixelFormat.h"
#include "model/MeshPolygon.h"
#include "scene/LightTable.h"
#include "scene/Material.h"

#include <algorithm>

namespace {

// Channels are 0..255 by convention; anything a file or an application
// put outside that range is saturated first, so no product can overflow.
int64_t Channel(int32_t value) {
    return std::clamp<int32_t>(value, 0, 255);
}

// 256 x the cosine between the light's reverse direction and the normal,
// truncated toward zero; only positive values light anything. NaN (the normal
// of a degenerate triangle) gives 0, and absurd lengths cannot overflow.
int64_t Incidence(const Light& light, const Vector4& normal) {
    float i = 256.0f * Dot(-light.direction, normal);
    if (!(i >= 1.0f))
        return 0;
    return static_cast<int64_t>(std::min(i, 65536.0f));
}

struct Rgb {
    int64_t r, g, b;
};

void AddLight(const Light& light, const Material& m, const Vector4& normal, Rgb& sum) {
    sum.r += Channel(light.ambient.r) * Channel(m.ambient.r) * 256;
    sum.g += Channel(light.ambient.g) * Channel(m.ambient.g) * 256;
    sum.b += Channel(light.ambient.b) * Channel(m.ambient.b) * 256;
    if (light.type != LIGHT_INFINITE)
        return;
    int64_t i = Incidence(light, normal);
    if (i > 0) {
        sum.r += Channel(light.diffuse.r) * Channel(m.diffuse.r) * i;
        sum.g += Channel(light.diffuse.g) * Channel(m.diffuse.g) * i;
        sum.b += Channel(light.diffuse.b) * Channel(m.diffuse.b) * i;
    }
}

bool Shines(const Light& light) {
    return light.state == LIGHT_ON && (light.type == LIGHT_AMBIENT || light.type == LIGHT_INFINITE);
}

// Flat shading truncates (rounding 0) and Gouraud rounds (rounding 32768).
uint32_t Pack(const Rgb& sum, int64_t rounding) {
    auto channel = [rounding](int64_t v) {
        return static_cast<int32_t>(std::min<int64_t>((v + rounding) >> 16, 255));
    };
    return PackColor(channel(sum.r), channel(sum.g), channel(sum.b));
}

uint32_t LightNormal(const Material& m, const Vector4& normal, int64_t rounding) {
    Rgb sum{Channel(m.emissive.r) << 16, Channel(m.emissive.g) << 16, Channel(m.emissive.b) << 16};
    for (int32_t l = 0; l < lightCount; ++l)
        if (Shines(lights[l]))
            AddLight(lights[l], m, normal, sum);
    return Pack(sum, rounding);
}

} // namespace

void RenderList::Light() {
    for (int32_t i = 0; i < count; ++i) {
        RenderPolygon& p = polygons[i];
        p.litColors[0] = 0;
        if ((p.state & POLY_SKIPPED) || p.material == nullptr)
            continue;
        const Material& m = *p.material;
        if (m.shading == SHADE_FLAT) {
            p.litColors[0] = LightNormal(m, p.normal, 0);
        } else if (m.shading == SHADE_GOURAUD) {
            for (int k = 0; k < 3; ++k)
                p.litColors[k] = LightNormal(m, p.vertices[k].normal, 32768);
        }
    }
}
