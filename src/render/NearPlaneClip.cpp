#include "render/NearPlaneClip.h"

#include "display/PixelFormat.h"
#include "scene/Material.h"

#include <cmath>

namespace {

float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}

Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return Vector4(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t));
}

// A packed screen colour part way from a to b, each channel rounded.
uint32_t LerpColor(uint32_t a, uint32_t b, float t) {
    int32_t ar, ag, ab, br, bg, bb;
    UnpackColor(a, ar, ag, ab);
    UnpackColor(b, br, bg, bb);
    auto channel = [t](int32_t from, int32_t to) {
        return static_cast<int32_t>(std::lround(Lerp(float(from), float(to), t)));
    };
    return PackColor(channel(ar, br), channel(ag, bg), channel(ab, bb));
}

// A corner of the cut polygon: a vertex and its lit colour.
struct Corner {
    Vertex vertex;
    uint32_t color;
};

// Where the edge from `inside` to `outside` meets the plane.
Corner CutEdge(const Corner& inside, const Corner& outside, float nearZ, bool perVertexColor) {
    const float t =
        (nearZ - inside.vertex.position.z) / (outside.vertex.position.z - inside.vertex.position.z);
    Corner c;
    c.vertex.position = Lerp(inside.vertex.position, outside.vertex.position, t);
    c.vertex.position.z = nearZ; // exactly on the plane, whatever the rounding
    c.vertex.normal = Lerp(inside.vertex.normal, outside.vertex.normal, t);
    c.vertex.texCoord.u = Lerp(inside.vertex.texCoord.u, outside.vertex.texCoord.u, t);
    c.vertex.texCoord.v = Lerp(inside.vertex.texCoord.v, outside.vertex.texCoord.v, t);
    c.color = perVertexColor ? LerpColor(inside.color, outside.color, t) : inside.color;
    return c;
}

void SetCorners(RenderPolygon& piece, const Corner& a, const Corner& b, const Corner& c,
                bool perVertexColor) {
    const Corner* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        piece.vertices[k] = corners[k]->vertex;
        if (perVertexColor)
            piece.litColors[k] = corners[k]->color;
    }
}

} // namespace

int32_t CutAtNearPlane(const RenderPolygon& triangle, float nearZ, RenderPolygon (&pieces)[2]) {
    bool inside[3];
    int32_t insideCount = 0;
    for (int k = 0; k < 3; ++k) {
        const float z = triangle.vertices[k].position.z;
        if (std::isnan(z))
            return 0;
        inside[k] = z >= nearZ;
        insideCount += inside[k] ? 1 : 0;
    }
    pieces[0] = triangle;
    if (insideCount == 3)
        return 1;
    if (insideCount == 0)
        return 0;

    // Only Gouraud polygons carry a colour per vertex; the others keep their
    // one lit colour in litColors[0].
    const bool perVertexColor = triangle.material && triangle.material->shading == SHADE_GOURAUD;
    Corner corner[3];
    for (int k = 0; k < 3; ++k)
        corner[k] = {triangle.vertices[k], triangle.litColors[k]};

    // The odd corner out: the one inside when two are cut off, the one cut
    // off when two stay. Its neighbours in winding order follow it.
    int32_t odd = 0;
    while (inside[odd] == (insideCount == 2))
        ++odd;
    const Corner& a = corner[odd];
    const Corner& next = corner[(odd + 1) % 3];
    const Corner& prev = corner[(odd + 2) % 3];
    if (insideCount == 1) {
        SetCorners(pieces[0], a, CutEdge(a, next, nearZ, perVertexColor),
                   CutEdge(a, prev, nearZ, perVertexColor), perVertexColor);
        return 1;
    }
    // Two corners stay: the quadrilateral prev, cut on prev-a, cut on a-next,
    // next, as two triangles sharing the diagonal from prev.
    const Corner toA = CutEdge(prev, a, nearZ, perVertexColor);
    const Corner fromA = CutEdge(next, a, nearZ, perVertexColor);
    pieces[1] = triangle;
    SetCorners(pieces[0], prev, toA, fromA, perVertexColor);
    SetCorners(pieces[1], prev, fromA, next, perVertexColor);
    return 2;
}
