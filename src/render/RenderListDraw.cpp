#include "display/Surface.h"
#include "model/MeshPolygon.h"
#include "model/Texture.h"
#include "raster/FlatFill.h"
#include "raster/GouraudFill.h"
#include "raster/PerspectiveTexturedFill.h"
#include "raster/TexturedFill.h"
#include "raster/ZBuffer.h"
#include "render/DrawThreads.h"
#include "render/RenderList.h"
#include "scene/Material.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// A screen coordinate as a line end point, truncated toward zero. The line
// clipper takes any 32-bit point, so only NaN is refused; far points are
// pulled in to the largest floats below the 32-bit limits first.
bool ToLinePoint(float value, int32_t& point) {
    if (std::isnan(value))
        return false;
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    point = static_cast<int32_t>(value < -kLimit ? -kLimit : (value > kLimit ? kLimit : value));
    return true;
}

void DrawEdge(Surface& surface, const Vertex& from, const Vertex& to, uint32_t color) {
    int32_t x0, y0, x1, y1;
    if (ToLinePoint(from.position.x, x0) && ToLinePoint(from.position.y, y0) &&
        ToLinePoint(to.position.x, x1) && ToLinePoint(to.position.y, y1))
        surface.DrawLine(x0, y0, x1, y1, color, true);
}

void DrawWireframe(Surface& surface, const RenderPolygon& p, const uint32_t (&colors)[3]) {
    for (int k = 0; k < 3; ++k)
        DrawEdge(surface, p.vertices[k], p.vertices[(k + 1) % 3], colors[k]);
}

// The texel rows of the textures one band draws with. Whether a texture's
// rows form one block is worked out the first time the band meets it (the
// check reads the whole row table) and remembered for the rest of the band,
// in a slot picked by the texture's address, so that a list whose polygons
// take turns among many textures does not check them again and again; a
// list is not changed while it is drawn.
class BandTextures {
  public:
    // The material's texel rows, or false when it has no usable texture
    // (none, or a row table that does not cover its height): such a polygon
    // draws as its untextured twin.
    bool RowsOf(const Material& m, TexelRows& rows) {
        const Texture* t = m.texture;
        if (!t || t->width <= 0 || t->height <= 0 || t->rows.size() != size_t(t->height))
            return false;
        rows = {t->rows.data(), t->width, t->height, BlockStride(*t)};
        return true;
    }

  private:
    struct Known {
        const Texture* texture = nullptr;
        const uint8_t* const* rows = nullptr;
        int32_t width = 0, height = 0;
        int32_t blockStride = 0;
    };

    int32_t BlockStride(const Texture& t) {
        // Fibonacci hashing of the address: its top bits pick the slot.
        const uint64_t address = reinterpret_cast<uintptr_t>(&t);
        Known& k = known_[(address * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (k.texture != &t || k.rows != t.rows.data() || k.width != t.width ||
            k.height != t.height)
            k = {&t, t.rows.data(), t.width, t.height,
                 TexelBlockStride(t.rows.data(), t.width, t.height)};
        return k.blockStride;
    }

    // Two textures that meet in a slot are checked again as they take turns.
    static constexpr int kSlotBits = 6;
    Known known_[1 << kSlotBits];
};

void DrawTexturedAffine(Surface& surface, const RenderPolygon& p, const Material& m,
                        const uint32_t (&colors)[3], const TexelRows& texels, const RowBand& band) {
    const Vertex& a = p.vertices[0];
    const Vertex& b = p.vertices[1];
    const Vertex& c = p.vertices[2];
    if (m.shading == SHADE_GOURAUD)
        DrawGouraudTexturedTriangle(a.position.x, a.position.y, colors[0], a.texCoord.u,
                                    a.texCoord.v, b.position.x, b.position.y, colors[1],
                                    b.texCoord.u, b.texCoord.v, c.position.x, c.position.y,
                                    colors[2], c.texCoord.u, c.texCoord.v, surface, texels, band);
    else if (zBuffer.buffer)
        DrawTexturedTriangleZ(a.position.x, a.position.y, a.position.z, a.texCoord.u, a.texCoord.v,
                              b.position.x, b.position.y, b.position.z, b.texCoord.u, b.texCoord.v,
                              c.position.x, c.position.y, c.position.z, c.texCoord.u, c.texCoord.v,
                              colors[0], surface, texels, band);
    else
        DrawTexturedTriangle(a.position.x, a.position.y, a.texCoord.u, a.texCoord.v, b.position.x,
                             b.position.y, b.texCoord.u, b.texCoord.v, c.position.x, c.position.y,
                             c.texCoord.u, c.texCoord.v, colors[0], surface, texels, band);
}

// The same choice of filler, perspective-correct.
void DrawTexturedPerspective(Surface& surface, const RenderPolygon& p, const Material& m,
                             const uint32_t (&colors)[3], const TexelRows& texels,
                             const RowBand& band) {
    const Vertex& a = p.vertices[0];
    const Vertex& b = p.vertices[1];
    const Vertex& c = p.vertices[2];
    if (m.shading == SHADE_GOURAUD)
        DrawGouraudTexturedTrianglePerspective(
            a.position.x, a.position.y, a.position.z, colors[0], a.texCoord.u, a.texCoord.v,
            b.position.x, b.position.y, b.position.z, colors[1], b.texCoord.u, b.texCoord.v,
            c.position.x, c.position.y, c.position.z, colors[2], c.texCoord.u, c.texCoord.v,
            surface, texels, band);
    else if (zBuffer.buffer)
        DrawTexturedTriangleZPerspective(
            a.position.x, a.position.y, a.position.z, a.texCoord.u, a.texCoord.v, b.position.x,
            b.position.y, b.position.z, b.texCoord.u, b.texCoord.v, c.position.x, c.position.y,
            c.position.z, c.texCoord.u, c.texCoord.v, colors[0], surface, texels, band);
    else
        DrawTexturedTrianglePerspective(
            a.position.x, a.position.y, a.position.z, a.texCoord.u, a.texCoord.v, b.position.x,
            b.position.y, b.position.z, b.texCoord.u, b.texCoord.v, c.position.x, c.position.y,
            c.position.z, c.texCoord.u, c.texCoord.v, colors[0], surface, texels, band);
}

// The filled path: the filler the material's shading and texture select.
// Only textured pure and flat polygons use the depth buffer.
void DrawFilled(Surface& surface, const RenderPolygon& p, const Material& m,
                const uint32_t (&colors)[3], bool perspective, const RowBand& band,
                BandTextures& textures) {
    TexelRows texels;
    if (textures.RowsOf(m, texels)) {
        if (perspective)
            DrawTexturedPerspective(surface, p, m, colors, texels, band);
        else
            DrawTexturedAffine(surface, p, m, colors, texels, band);
        return;
    }
    const Vector4& a = p.vertices[0].position;
    const Vector4& b = p.vertices[1].position;
    const Vector4& c = p.vertices[2].position;
    if (m.shading == SHADE_GOURAUD)
        DrawGouraudTriangle(a.x, a.y, colors[0], b.x, b.y, colors[1], c.x, c.y, colors[2], surface,
                            band);
    else
        DrawTriangle(a.x, a.y, b.x, b.y, c.x, c.y, colors[0], surface, band);
}

// The colours a polygon is drawn with, by its material's shading; false for
// a shading mode that draws nothing, not even edges.
bool ColorsOf(const RenderPolygon& p, const Material& m, uint32_t (&colors)[3]) {
    switch (m.shading) {
    case SHADE_PURE:
        colors[0] = colors[1] = colors[2] = m.packedColor;
        return true;
    case SHADE_FLAT:
        colors[0] = colors[1] = colors[2] = p.litColors[0];
        return true;
    case SHADE_GOURAUD:
        colors[0] = p.litColors[0];
        colors[1] = p.litColors[1];
        colors[2] = p.litColors[2];
        return true;
    default:
        return false;
    }
}

const Material* DrawnMaterial(const RenderPolygon& p) {
    if ((p.state & (POLY_BACKFACE | POLY_CLIPPED)) != 0)
        return nullptr;
    return p.material;
}

// Whether the polygon lies wholly above or below the band. A corner of no
// height (NaN) leaves that to the filler.
bool MissesBand(const RenderPolygon& p, const RowBand& band) {
    const float y0 = p.vertices[0].position.y, y1 = p.vertices[1].position.y,
                y2 = p.vertices[2].position.y;
    if (std::isnan(y0) || std::isnan(y1) || std::isnan(y2))
        return false;
    return band.Misses(std::min({y0, y1, y2}), std::max({y0, y1, y2}));
}

// Every polygon in draw order, filled rows limited to the band.
void DrawBand(const RenderList& list, Surface& surface, const RowBand& band) {
    BandTextures textures;
    for (int32_t i = 0; i < list.count; ++i) {
        const RenderPolygon& p = *list.order[i];
        const Material* m = DrawnMaterial(p);
        uint32_t colors[3];
        if (!m || !ColorsOf(p, *m, colors))
            continue;
        if (m->wireframe)
            DrawWireframe(surface, p, colors);
        else if (!MissesBand(p, band))
            DrawFilled(surface, p, *m, colors, list.perspectiveTexturing, band, textures);
    }
}

// Lines are drawn whole by whoever draws them, so a list with wire-frame
// polygons cannot be shared out in bands.
bool HasWireframe(const RenderList& list) {
    for (int32_t i = 0; i < list.count; ++i) {
        const Material* m = DrawnMaterial(*list.order[i]);
        if (m && m->wireframe)
            return true;
    }
    return false;
}

} // namespace

void RenderList::Draw(Surface& surface) {
    // One lock for the whole pass; the line drawer's own lock only nests in it.
    surface.Lock();
    // An empty list, or one with lines, starts no threads.
    if (count == 0 || HasWireframe(*this) || DrawThreads::Threads() == 1) {
        DrawBand(*this, surface, RowBand{});
    } else {
        split.Use(DrawThreads::Threads());
        DrawThreads::ForEachPart([&](int32_t part, int32_t) {
            const auto start = std::chrono::steady_clock::now();
            DrawBand(*this, surface, split.Rows(part, surface.height));
            split.Took(
                part,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        });
        split.Rebalance();
    }
    surface.Unlock();
}
