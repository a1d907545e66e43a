/*
 * Fills materials for the shading modes and scales colours by float reflectance coefficients in
 * 16.16 fixed point. SetFlat builds on SetPure and SetGouraud on SetFlat, and each writes shading
 * last, so the outermost setter's mode wins. Set takes explicit reflectance colours and selects
 * Gouraud.
 */
#include "scene/Material.h"

#include "display/PixelFormat.h"

namespace {

// Coefficients outside what 16.16 can hold saturate instead of overflowing
// the conversion; NaN counts as 0.
int32_t ToFixed(float coefficient) {
    // The product is formed in double so the bounds checks see it unrounded; 0.5 gives 32768 and
    // 1.0 gives 65536.
    double k = static_cast<double>(coefficient) * 65536.0;
    // Only NaN compares unequal to itself.
    if (!(k == k))
        return 0;
    if (k >= 2147483647.0)
        return INT32_MAX;
    if (k <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(k);
}

int32_t ScaleChannel(int32_t component, int32_t k) {
    // 64-bit product: a 255 component times a large coefficient must not wrap.
    int64_t scaled = static_cast<int64_t>(component) * k / 65536;
    if (scaled > INT32_MAX)
        return INT32_MAX;
    if (scaled < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(scaled);
}

} // namespace

Color ScaleColor(const Color& color, float coefficient) {
    int32_t k = ToFixed(coefficient);
    return Color(ScaleChannel(color.r, k), ScaleChannel(color.g, k), ScaleChannel(color.b, k), 255);
}

void Material::SetPure(const Color& color_, Texture* texture_, bool wireframe_) {
    texture = texture_;
    wireframe = wireframe_;
    color = color_;
    // Only r, g and b are packed; alpha does not reach packedColor.
    packedColor = PackColor(color.r, color.g, color.b);
    shading = SHADE_PURE;
}

void Material::SetFlat(const Color& color_, float ka, float kd, float ke, Texture* texture_,
                       bool wireframe_) {
    SetPure(color_, texture_, wireframe_);
    ambient = ScaleColor(color_, ka);
    diffuse = ScaleColor(color_, kd);
    emissive = ScaleColor(color_, ke);
    shading = SHADE_FLAT;
}

void Material::SetGouraud(const Color& color_, float ka, float kd, float ke, Texture* texture_,
                          bool wireframe_) {
    SetFlat(color_, ka, kd, ke, texture_, wireframe_);
    shading = SHADE_GOURAUD;
}

void Material::Set(const Color& color_, const Color& ambient_, const Color& diffuse_,
                   const Color& emissive_, Texture* texture_, bool wireframe_) {
    SetPure(color_, texture_, wireframe_);
    ambient = ambient_;
    diffuse = diffuse_;
    emissive = emissive_;
    shading = SHADE_GOURAUD;
}
