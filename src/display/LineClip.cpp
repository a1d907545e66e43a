#include "display/LineClip.h"

namespace {

enum RegionCode : int {
    kInside = 0,
    kLeft = 1,
    kRight = 2,
    kBelow = 4,
    kAbove = 8,
};

// Products of two coordinate differences need up to 63 bits when the points
// come near INT_MIN/INT_MAX; for every line whose products fit in 32 bits the
// results are the same as in 32-bit arithmetic.
struct Point {
    int64_t x, y;
};

int Region(const Point& p, int64_t width, int64_t height) {
    int code = kInside;
    if (p.y < 0)
        code = kAbove;
    else if (p.y > height - 1)
        code = kBelow;
    if (p.x < 0)
        code |= kLeft;
    else if (p.x > width - 1)
        code |= kRight;
    return code;
}

int64_t Truncated(int64_t a, int64_t b) {
    return a / b;
}

int64_t Rounded(int64_t a, int64_t b) {
    int64_t q = a / b;
    return q >= 0 ? q : q + 1;
}

using Divide = int64_t (*)(int64_t, int64_t);

// The divisors are never 0: a point outside an edge whose partner shares its
// coordinate lies outside the same edge, and such lines were rejected already.
Point OnHorizontalEdge(const Point& p, const Point& q, int64_t edgeY, Divide divide) {
    return {p.x + divide((edgeY - p.y) * (q.x - p.x), q.y - p.y), edgeY};
}

Point OnVerticalEdge(const Point& p, const Point& q, int64_t edgeX, Divide divide) {
    return {edgeX, p.y + divide((edgeX - p.x) * (q.y - p.y), q.x - p.x)};
}

// Moves p, of region code `code`, onto the clip rectangle along the line to q.
Point ClipPoint(int code, const Point& p, const Point& q, int64_t width, int64_t height,
                Divide singleEdge) {
    int64_t edgeY = (code & kAbove) ? 0 : height - 1;
    int64_t edgeX = (code & kLeft) ? 0 : width - 1;
    switch (code) {
    case kAbove:
    case kBelow:
        return OnHorizontalEdge(p, q, edgeY, singleEdge);
    case kLeft:
    case kRight:
        return OnVerticalEdge(p, q, edgeX, singleEdge);
    case kInside:
        return p;
    default: { // a corner region: the horizontal edge unless that misses the surface
        Point clipped = OnHorizontalEdge(p, q, edgeY, Rounded);
        if (clipped.x < 0 || clipped.x > width - 1)
            clipped = OnVerticalEdge(p, q, edgeX, Rounded);
        return clipped;
    }
    }
}

} // namespace

bool ClipLine(int32_t width, int32_t height, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
    const Point start{x0, y0}, end{x1, y1};
    int c0 = Region(start, width, height);
    int c1 = Region(end, width, height);
    if ((c0 & c1) != 0)
        return false;
    if ((c0 | c1) == kInside)
        return true;

    Point p0 = ClipPoint(c0, start, end, width, height, Rounded);
    Point p1 = ClipPoint(c1, end, start, width, height, Truncated);
    if (Region(p0, width, height) != kInside || Region(p1, width, height) != kInside)
        return false;
    x0 = int32_t(p0.x);
    y0 = int32_t(p0.y);
    x1 = int32_t(p1.x);
    y1 = int32_t(p1.y);
    return true;
}
