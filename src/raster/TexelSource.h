#pragma once

#include <cstdint>

// The texels and the colour a textured shader draws with, kept where its
// span kernels read them, so a span hands them on without a copy.
struct TexelSource {
    const uint8_t* const* rows = nullptr;
    int32_t uMask = 0, vMask = 0; // texel coordinates wrap with these
    int32_t tint[3] = {};         // red, green, blue of the whole triangle unless Gouraud
    int32_t blockStride = 0;      // TexelRows::blockStride: 0, or the rows are one block
};
