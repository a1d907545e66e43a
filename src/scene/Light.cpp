/*
 * Turns a light slot into an ambient or directional light, switching it on only after its values
 * are set.
 */
#include "scene/Light.h"

void Light::SetAmbient(const Color& color) {
    type = LIGHT_AMBIENT;
    ambient = color;
    state = LIGHT_ON;
}

void Light::SetInfinite(const Color& ambient_, const Color& diffuse_, const Vector4& direction_) {
    type = LIGHT_INFINITE;
    ambient = ambient_;
    diffuse = diffuse_;
    direction = direction_;
    direction.Normalize();
    state = LIGHT_ON;
}
