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

bool Shines(const Light& light) {
    return light.state == LIGHT_ON && (light.type == LIGHT_AMBIENT || light.type == LIGHT_INFINITE);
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

// The part of a material's lit colour that is the same for every normal:
// emissive plus every light's ambient term. Consecutive polygons mostly
// share a material, so it is worked out once per run of them.
class MaterialTerms {
  public:
    void Prepare(const Material& m) {
        if (&m == material)
            return;
        material = &m;
        base = Rgb{Channel(m.emissive.r) << 16, Channel(m.emissive.g) << 16,
                   Channel(m.emissive.b) << 16};
        for (int32_t l = 0; l < lightCount; ++l)
            if (Shines(lights[l])) {
                const Color& la = lights[l].ambient;
                base.r += Channel(la.r) * Channel(m.ambient.r) * 256;
                base.g += Channel(la.g) * Channel(m.ambient.g) * 256;
                base.b += Channel(la.b) * Channel(m.ambient.b) * 256;
            }
        diffuse = Rgb{Channel(m.diffuse.r), Channel(m.diffuse.g), Channel(m.diffuse.b)};
    }

    // Flat shading truncates (rounding 0) and Gouraud rounds (rounding 32768).
    uint32_t Shade(const Vector4& normal, int64_t rounding) const {
        Rgb sum = base;
        for (int32_t l = 0; l < lightCount; ++l) {
            const Light& light = lights[l];
            if (light.type != LIGHT_INFINITE || light.state != LIGHT_ON)
                continue;
            int64_t i = Incidence(light, normal);
            if (i > 0) {
                sum.r += Channel(light.diffuse.r) * diffuse.r * i;
                sum.g += Channel(light.diffuse.g) * diffuse.g * i;
                sum.b += Channel(light.diffuse.b) * diffuse.b * i;
            }
        }
        auto channel = [rounding](int64_t v) {
            return static_cast<int32_t>(std::min<int64_t>((v + rounding) >> 16, 255));
        };
        return PackColor(channel(sum.r), channel(sum.g), channel(sum.b));
    }

  private:
    const Material* material = nullptr;
    Rgb base{0, 0, 0};
    Rgb diffuse{0, 0, 0};
};

} // namespace

void RenderList::Light() {
    MaterialTerms terms;
    for (int32_t i = 0; i < count; ++i) {
        RenderPolygon& p = polygons[i];
        p.litColors[0] = 0;
        if ((p.state & POLY_SKIPPED) || p.material == nullptr)
            continue;
        const Material& m = *p.material;
        if (m.shading == SHADE_FLAT) {
            terms.Prepare(m);
            p.litColors[0] = terms.Shade(p.normal, 0);
        } else if (m.shading == SHADE_GOURAUD) {
            terms.Prepare(m);
            for (int k = 0; k < 3; ++k)
                p.litColors[k] = terms.Shade(p.vertices[k].normal, 32768);
        }
    }
}
