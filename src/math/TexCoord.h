/*
 * A trivially copyable pair of float texture coordinates packed into eight bytes.
 */
#pragma once

#include <type_traits>

struct TexCoord {
    float u, v;

    TexCoord() = default;
    TexCoord(float u_, float v_) : u(u_), v(v_) {}
};

static_assert(sizeof(TexCoord) == 8 && std::is_trivially_copyable_v<TexCoord>);
