#pragma once

#include <cstdint>
#include <type_traits>

// Components are 0..255 by convention and never clamped. Memory order is
// a, r, g, b while the constructor takes r, g, b, a.
struct Color {
    int32_t a, r, g, b;

    Color() = default;
    Color(int32_t r_, int32_t g_, int32_t b_, int32_t a_) : a(a_), r(r_), g(g_), b(b_) {}
};

static_assert(sizeof(Color) == 16 && std::is_trivially_copyable_v<Color>);
