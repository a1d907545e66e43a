// Fixed-point lighting of the render list: emissive, ambient and directional
// diffuse terms in 16.16 per channel, packed into screen colours.
#include "render/RenderList.h"

#include "display/PixelFormat.h"
#include "model/MeshPolygon.h"
#include "scene/LightTable.h"
#include "scene/Material.h"

#include <algorithm>

namespace {

// Colours are plain 32-bit integers and reflectances may exceed 1, so every
// term is taken as it stands; only the lit channel is clamped. The terms of
// sensible colours are far inside 64 bits; an application's absurd ones
// saturate instead of overflowing.
int64_t Product(int64_t a, int64_t b) {
    int64_t product;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return product;
}

int64_t Sum(int64_t a, int64_t b) {
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return a < 0 ? INT64_MIN : INT64_MAX;
    return sum;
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
        base = Rgb{Product(m.emissive.r, 65536), Product(m.emissive.g, 65536),
                   Product(m.emissive.b, 65536)};
        for (int32_t l = 0; l < lightCount; ++l)
            if (Shines(lights[l])) {
                const Color& la = lights[l].ambient;
                base.r = Sum(base.r, Product(Product(la.r, m.ambient.r), 256));
                base.g = Sum(base.g, Product(Product(la.g, m.ambient.g), 256));
                base.b = Sum(base.b, Product(Product(la.b, m.ambient.b), 256));
            }
        diffuse = Rgb{m.diffuse.r, m.diffuse.g, m.diffuse.b};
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
                sum.r = Sum(sum.r, Product(Product(light.diffuse.r, diffuse.r), i));
                sum.g = Sum(sum.g, Product(Product(light.diffuse.g, diffuse.g), i));
                sum.b = Sum(sum.b, Product(Product(light.diffuse.b, diffuse.b), i));
            }
        }
        // A negative colour can pull a channel below 0; it is black there,
        // never a negative component handed to the packer.
        auto channel = [rounding](int64_t v) {
            return static_cast<int32_t>(std::clamp<int64_t>(Sum(v, rounding) >> 16, 0, 255));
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
