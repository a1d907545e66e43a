#pragma once

#include <cstdint>

// A texture as the textured fillers read it: `height` row addresses, each row
// holding `width` texels in the screen format. Texel coordinates wrap with a
// mask of size - 1, exact for power-of-two sizes and never outside the rows.
struct TexelRows {
    const uint8_t* const* rows = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
