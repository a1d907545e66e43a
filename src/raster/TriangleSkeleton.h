#pragma once

#include "raster/RowBand.h"

#include <cstdint>
#include <utility>

// The integer triangle skeleton every interpolating filler is built on.
//
// A vertex carries integer pixel coordinates and N attributes in 16.16 fixed
// point (colour channels, texel coordinates, depth). The skeleton rejects,
// sorts and classifies the triangle, walks its left and right edges row by
// row from the top (clipped to row 0) with the short side changing at the
// middle vertex, rounds each row to the span xs ... xe - 1, clips the span
// horizontally and hands it to the shader with its start values and
// per-pixel steps. A shader provides
//     void SetRow(int32_t y);     // the first row to be drawn
//     void NextRow();             // one row down
//     void Span(int32_t x, int32_t count, const int32_t (&start)[N], const int32_t (&step)[N]);
// and does nothing but write pixels, so all fillers share one set of edge,
// row and clipping rules and differ only in their per-pixel work. Rows
// outside the band are walked but not drawn, so a row's values never depend
// on where the band starts.

template <int N> struct SkeletonVertex {
    int32_t x = 0, y = 0;
    int32_t a[N] = {};
};

// On a cache line of its own: every row steps an edge's attributes as
// vectors, loaded and stored again, and where those straddled two lines (as
// the thread's stack happened to fall) every row paid for it. A drawing
// thread whose stack fell that way spent an eighth of its 16-bit band on it.
template <int N> struct alignas(64) SkeletonEdge {
    int32_t x = 0, dx = 0;
    int32_t a[N] = {}, da[N] = {};

    // Starts on `from` with the slopes toward `to` over dy rows (dy > 0).
    void Start(const SkeletonVertex<N>& from, const SkeletonVertex<N>& to, int32_t dy) {
        dx = ((to.x - from.x) * 65536) / dy;
        x = from.x * 65536;
        for (int i = 0; i < N; ++i) {
            da[i] = (to.a[i] - from.a[i]) / dy;
            a[i] = from.a[i];
        }
    }
    void Advance(int32_t rows) {
        x += dx * rows;
        for (int i = 0; i < N; ++i)
            a[i] += da[i] * rows;
    }
    void Step() {
        x += dx;
        for (int i = 0; i < N; ++i)
            a[i] += da[i];
    }
};

template <int N, class Shader>
void RasterizeTriangle(SkeletonVertex<N> v0, SkeletonVertex<N> v1, SkeletonVertex<N> v2,
                       int32_t width, int32_t height, const RowBand& band, Shader& shader) {
    using Vertex = SkeletonVertex<N>;
    using Edge = SkeletonEdge<N>;

    if ((v0.y < 0 && v1.y < 0 && v2.y < 0) || (v0.y > height && v1.y > height && v2.y > height) ||
        (v0.x < 0 && v1.x < 0 && v2.x < 0) || (v0.x > width && v1.x > width && v2.x > width) ||
        (v0.x == v1.x && v1.x == v2.x) || (v0.y == v1.y && v1.y == v2.y))
        return;

    if (v1.y < v0.y)
        std::swap(v0, v1);
    if (v2.y < v0.y)
        std::swap(v0, v2);
    if (v2.y < v1.y)
        std::swap(v1, v2);

    const int32_t ymid = v1.y;
    const int32_t yend = v2.y > height ? height : v2.y;
    // Rows this call draws; a triangle wholly outside the band costs no set-up.
    int32_t drawFrom = v0.y < 0 ? 0 : v0.y;
    int32_t drawTo = yend;
    band.Clip(drawFrom, drawTo);
    if (drawFrom >= drawTo)
        return;
    Edge left, right;
    int32_t ystart = 0;
    bool general = false;
    // A general triangle's short side (top vertex, middle vertex, bottom
    // vertex) is on the left unless the edges had to be exchanged.
    bool shortSideRight = false;

    if (v0.y == v1.y || v1.y == v2.y) {
        const int32_t dy = v0.y == v1.y ? v2.y - v0.y : v1.y - v0.y;
        if (v0.y == v1.y) {
            if (v1.x < v0.x)
                std::swap(v0, v1);
            left.Start(v0, v2, dy);
            right.Start(v1, v2, dy);
        } else {
            if (v2.x < v1.x)
                std::swap(v1, v2);
            left.Start(v0, v1, dy);
            right.Start(v0, v2, dy);
        }
        if (v0.y < 0) {
            left.Advance(-v0.y);
            right.Advance(-v0.y);
        } else {
            ystart = v0.y;
        }
    } else {
        general = true;
        bool exchange;
        if (v1.y < 0) {
            // Both upper edges lie above row 0: start on the lower short edge.
            left.Start(v1, v2, v2.y - v1.y);
            left.Advance(-v1.y);
            right.Start(v0, v2, v2.y - v0.y);
            right.Advance(-v0.y);
            exchange = left.dx < right.dx;
        } else {
            left.Start(v0, v1, v1.y - v0.y);
            right.Start(v0, v2, v2.y - v0.y);
            if (v0.y < 0) {
                left.Advance(-v0.y);
                right.Advance(-v0.y);
            } else {
                ystart = v0.y;
            }
            exchange = right.dx < left.dx;
        }
        if (exchange) {
            std::swap(left, right);
            std::swap(v1, v2);
            shortSideRight = true;
        }
    }

    const bool clip =
        v0.x < 0 || v1.x < 0 || v2.x < 0 || v0.x >= width || v1.x >= width || v2.x >= width;
    // A general triangle stops one column short of the right border, a
    // one-part triangle reaches it: the pictures were always made this way.
    const int32_t xLimit = general ? width - 1 : width;
    const Vertex& middle = shortSideRight ? v2 : v1;
    const Vertex& bottom = shortSideRight ? v1 : v2;
    Edge& shortSide = shortSideRight ? right : left;

    auto stepRow = [&](int32_t y) {
        left.Step();
        right.Step();
        if (general && y == ymid) {
            shortSide.Start(middle, bottom, bottom.y - middle.y);
            shortSide.Step();
        }
    };
    int32_t y = ystart;
    for (; y < drawFrom; ++y)
        stepRow(y);
    shader.SetRow(y);
    for (; y < drawTo; ++y) {
        int32_t xs = (left.x + 32768) >> 16;
        int32_t xe = (right.x + 32768) >> 16;
        const int32_t columns = xe - xs;
        int32_t start[N], step[N];
        for (int i = 0; i < N; ++i) {
            start[i] = left.a[i] + 32768;
            step[i] = columns >= 1 ? (right.a[i] - left.a[i]) / columns : right.a[i] - left.a[i];
        }
        bool visible = true;
        if (clip) {
            if (xe <= 0) {
                visible = false; // wholly left of the surface
            } else if (xs < 0) {
                for (int i = 0; i < N; ++i)
                    start[i] += step[i] * -xs;
                xs = 0;
            }
            if (general ? xe >= width : xe > width)
                xe = xLimit;
        }
        if (visible && xe > xs)
            shader.Span(xs, xe - xs, start, step);

        stepRow(y);
        shader.NextRow();
    }
}
