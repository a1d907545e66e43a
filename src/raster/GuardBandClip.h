#pragma once

#include "raster/SkeletonInput.h"

#include <cmath>
#include <cstdint>

// Triangles too large for the integer skeleton.
//
// The skeleton takes corners within kSkeletonLimit pixels of the origin.
// A larger triangle (a floor near the camera, say) is cut to that square, the
// guard band, in 2D before it is filled: the band holds any surface the
// skeleton can fill, so the pieces cover every on-screen pixel the triangle
// covers, and the surface's own clipping still happens in the skeleton.

// A corner of a screen-space polygon: pixel coordinates and N attributes
// that vary linearly across the screen (so a cut may interpolate them).
template <int N> struct ScreenCorner {
    float x = 0, y = 0;
    float a[N] = {};
};

namespace guard_band {

// Each side of the band adds at most one corner to a triangle.
constexpr int32_t kMaxCorners = 7;

template <int N> struct Polygon {
    ScreenCorner<N> corner[kMaxCorners];
    int32_t count = 0;
};

// One side of the band: keeps corners whose coordinate `axis` (0 x, 1 y),
// times `sign`, is at most the limit.
template <int N> void CutBySide(const Polygon<N>& in, int32_t axis, float sign, Polygon<N>& out) {
    const double limit = kSkeletonLimit;
    auto coordinate = [axis](const ScreenCorner<N>& c) { return axis == 0 ? c.x : c.y; };
    auto inside = [&](const ScreenCorner<N>& c) { return sign * coordinate(c) <= limit; };
    out.count = 0;
    for (int32_t i = 0; i < in.count; ++i) {
        const ScreenCorner<N>& from = in.corner[i];
        const ScreenCorner<N>& to = in.corner[(i + 1) % in.count];
        if (inside(from))
            out.corner[out.count++] = from;
        if (inside(from) == inside(to))
            continue;
        // The edge crosses the side: a new corner exactly on it.
        const double f = coordinate(from), t = coordinate(to);
        const double s = (sign * limit - f) / (t - f);
        ScreenCorner<N>& cut = out.corner[out.count++];
        cut.x = static_cast<float>(from.x + s * (double(to.x) - from.x));
        cut.y = static_cast<float>(from.y + s * (double(to.y) - from.y));
        (axis == 0 ? cut.x : cut.y) = static_cast<float>(sign * limit);
        for (int k = 0; k < N; ++k)
            cut.a[k] = static_cast<float>(from.a[k] + s * (double(to.a[k]) - from.a[k]));
    }
}

// What the skeleton takes as it is (it truncates the coordinate), so every
// triangle it always drew is drawn exactly as before.
inline bool WithinBand(float v) {
    return std::fabs(v) < static_cast<float>(kSkeletonLimit + 1);
}

} // namespace guard_band

// Calls fill(a, b, c) with the triangle itself when its corners lie within
// the band (the usual case, untouched), else once for each triangle of the
// fan that covers its part inside the band. Corners that are not finite
// have no picture: nothing is filled.
template <int N, class Fill> void FillWithinGuardBand(const ScreenCorner<N> (&t)[3], Fill&& fill) {
    bool within = true;
    for (const ScreenCorner<N>& c : t) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            return;
        within = within && guard_band::WithinBand(c.x) && guard_band::WithinBand(c.y);
    }
    if (within) {
        fill(t[0], t[1], t[2]);
        return;
    }
    guard_band::Polygon<N> a, b;
    a.count = 3;
    for (int i = 0; i < 3; ++i)
        a.corner[i] = t[i];
    guard_band::CutBySide(a, 0, -1.0f, b);
    guard_band::CutBySide(b, 0, 1.0f, a);
    guard_band::CutBySide(a, 1, -1.0f, b);
    guard_band::CutBySide(b, 1, 1.0f, a);
    for (int32_t i = 1; i + 1 < a.count; ++i)
        fill(a.corner[0], a.corner[i], a.corner[i + 1]);
}
