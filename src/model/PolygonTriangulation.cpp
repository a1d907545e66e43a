#include "model/PolygonTriangulation.h"

#include <cmath>
#include <cstddef>

namespace {

struct Point2 {
    double x, y;
};

double Cross(const Point2& o, const Point2& a, const Point2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether p lies inside or on triangle (a, b, c) of positive orientation.
bool Inside(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

void Fan(size_t n, std::vector<int32_t>& triangles) {
    for (size_t i = 1; i + 1 < n; ++i) {
        triangles.push_back(0);
        triangles.push_back(int32_t(i));
        triangles.push_back(int32_t(i + 1));
    }
}

// The corners in the plane of the polygon, turned so that the polygon runs
// counter-clockwise. False when it has no area.
bool Project(const std::vector<float>& points, size_t n, std::vector<Point2>& flat) {
    // Newell's normal: robust for any planar (or nearly planar) polygon.
    double normal[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        const float* a = &points[3 * i];
        const float* b = &points[3 * ((i + 1) % n)];
        normal[0] += (double(a[1]) - b[1]) * (double(a[2]) + b[2]);
        normal[1] += (double(a[2]) - b[2]) * (double(a[0]) + b[0]);
        normal[2] += (double(a[0]) - b[0]) * (double(a[1]) + b[1]);
    }
    // Drop the axis the normal leans on most; the other two span the plane.
    int drop = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(normal[k]) > std::fabs(normal[drop]))
            drop = k;
    if (!(std::fabs(normal[drop]) > 0) || !std::isfinite(normal[drop]))
        return false;
    const int u = (drop + 1) % 3, v = (drop + 2) % 3;
    const double turn = normal[drop] > 0 ? 1 : -1;
    flat.resize(n);
    for (size_t i = 0; i < n; ++i)
        flat[i] = Point2{points[3 * i + size_t(u)], turn * points[3 * i + size_t(v)]};
    return true;
}

bool IsEar(const std::vector<Point2>& flat, const std::vector<size_t>& ring, size_t at) {
    const size_t count = ring.size();
    const Point2& a = flat[ring[(at + count - 1) % count]];
    const Point2& b = flat[ring[at]];
    const Point2& c = flat[ring[(at + 1) % count]];
    if (Cross(a, b, c) <= 0)
        return false; // a reflex corner, or none at all
    for (size_t k = 0; k < count; ++k) {
        if (k == at || k == (at + 1) % count || k == (at + count - 1) % count)
            continue;
        const Point2& p = flat[ring[k]];
        bool sharesCorner =
            (p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y);
        if (!sharesCorner && Inside(p, a, b, c))
            return false;
    }
    return true;
}

} // namespace

void TriangulatePolygon(const std::vector<float>& points, std::vector<int32_t>& triangles) {
    const size_t n = points.size() / 3;
    if (n < 3)
        return;
    std::vector<Point2> flat;
    if (n == 3 || n > size_t(POLYGON_MAX_CLIPPED) || !Project(points, n, flat)) {
        Fan(n, triangles);
        return;
    }
    std::vector<size_t> ring(n);
    for (size_t i = 0; i < n; ++i)
        ring[i] = i;
    while (ring.size() > 3) {
        // Searching from the second corner splits a convex polygon as a fan
        // from its first corner, as modelling programs do (a quad becomes
        // (0, 1, 2) and (0, 2, 3)).
        size_t ear = 1, tried = 0;
        while (tried < ring.size() && !IsEar(flat, ring, ear)) {
            ear = (ear + 1) % ring.size();
            ++tried;
        }
        // A polygon that crosses itself may have no ear: cut a corner anyway,
        // so the loop always ends.
        if (tried == ring.size())
            ear = 1;
        const size_t count = ring.size();
        triangles.push_back(int32_t(ring[(ear + count - 1) % count]));
        triangles.push_back(int32_t(ring[ear]));
        triangles.push_back(int32_t(ring[(ear + 1) % count]));
        ring.erase(ring.begin() + long(ear));
    }
    triangles.push_back(int32_t(ring[0]));
    triangles.push_back(int32_t(ring[1]));
    triangles.push_back(int32_t(ring[2]));
}
