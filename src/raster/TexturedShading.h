#pragma once

#include "raster/RasterTarget.h"
#include "raster/TexelRows.h"
#include "raster/TexelSource.h"
#include "raster/ZBuffer.h"

#include <algorithm>
#include <cstdint>

// One vertex as the textured fillers receive it; z and c are read only by
// the fillers that use them.
struct TexturedInput {
    float x, y, z, u, v;
    uint32_t c;
};

// What every textured shader shares, affine or perspective-correct: the rows
// it writes with the depth-buffer row beside them, the texture, and the
// colour its texels are modulated by.
template <class Layout, bool kGouraud, bool kDepth> struct TexturedShading : RowCursor {
    TexelSource source; // its tint is the whole triangle's colour unless kGouraud
    uint32_t* depthRow = nullptr;

    // False, and nothing may be drawn, without texels, without a depth
    // buffer for a depth-tested fill, or on a surface the target refuses.
    bool Open(Surface& surface, const TexelRows& texture, uint32_t color) {
        if (!texture.rows || texture.width <= 0 || texture.height <= 0)
            return false;
        if (kDepth && !zBuffer.buffer)
            return false;
        if (!target.Open(surface, Layout::kBytes))
            return false;
        if constexpr (kDepth) {
            // The depth buffer is indexed with the surface's rows and
            // columns, so neither may reach beyond it.
            target.width = std::min(target.width, zBuffer.width);
            target.height = std::min(target.height, zBuffer.height);
        }
        source.rows = texture.rows;
        source.blockStride = texture.blockStride;
        source.uMask = texture.width - 1;
        source.vMask = texture.height - 1;
        Layout::Unpack(color, source.tint[0], source.tint[1], source.tint[2]);
        return true;
    }

    void SetRow(int32_t y) {
        RowCursor::SetRow(y);
        if constexpr (kDepth)
            depthRow = zBuffer.buffer + int64_t(y) * zBuffer.width;
    }
    void NextRow() {
        RowCursor::NextRow();
        if constexpr (kDepth)
            depthRow += zBuffer.width;
    }

    // The first pixel of a span at column x of the current row, and its
    // depth entry (null unless the fill is depth-tested).
    uint8_t* PixelAt(int32_t x) const { return row + x * Layout::kBytes; }
    uint32_t* DepthAt(int32_t x) const { return kDepth ? depthRow + x : nullptr; }

    // The depth test of one pixel: passes, and takes the entry, only when z
    // is strictly nearer (smaller) than what the entry holds.
    static bool DepthPasses(uint32_t* entry, uint32_t z) {
        if (z >= *entry)
            return false;
        *entry = z;
        return true;
    }

    // The texel at 16.16 texel coordinates (u, v), wrapped into the texture,
    // modulated by the triangle's colour or, for Gouraud, by the 16.16
    // channels rgb.
    uint32_t Shade(int32_t u, int32_t v, const int32_t* rgb) const {
        const uint8_t* texelRow = source.rows[(v >> 16) & source.vMask];
        const uint32_t texel = Layout::Load(texelRow + ((u >> 16) & source.uMask) * Layout::kBytes);
        int32_t tr, tg, tb;
        Layout::Unpack(texel, tr, tg, tb);
        if constexpr (kGouraud)
            return Layout::Pack(((rgb[0] >> 8) * tr) >> 16, ((rgb[1] >> 8) * tg) >> 16,
                                ((rgb[2] >> 8) * tb) >> 16);
        else
            return Layout::Pack((tr * source.tint[0]) >> 8, (tg * source.tint[1]) >> 8,
                                (tb * source.tint[2]) >> 8);
    }
};
