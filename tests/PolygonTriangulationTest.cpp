/*
 * Checks TriangulatePolygon, which reads a flat list of xyz floats (three per corner) and appends
 * index triples to a vector. The main test places hand-made outlines, convex, concave and
 * star-shaped, in three planes and checks three things: the triangle count, that no triangle faces
 * against the outline's own normal, and that the total area is right. Two smaller tests pin the
 * exact indices for a quad and for the fan fallback.
 */
#include "model/PolygonTriangulation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Point = std::array<double, 3>;

// Right-handed cross product; AreaVector builds on it, so its direction decides which winding
// counts as facing along the outline.
Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Corner i sits at floats 3i, 3i+1 and 3i+2 and is widened to double before any products are
// taken.
Point Corner(const std::vector<float>& points, int32_t i) {
    return {points[size_t(3 * i)], points[size_t(3 * i + 1)], points[size_t(3 * i + 2)]};
}

// Twice the vector area of triangle (a, b, c).
Point AreaVector(const Point& a, const Point& b, const Point& c) {
    return Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
}

// An outline given in the xy plane, placed in 3D by `place`.
std::vector<float> Outline(const std::vector<std::array<double, 2>>& xy,
                           Point (*place)(double, double)) {
    // Coordinates are narrowed to float here, which is why the final area check allows a relative
    // tolerance.
    std::vector<float> points;
    for (const auto& p : xy) {
        Point q = place(p[0], p[1]);
        points.insert(points.end(), {float(q[0]), float(q[1]), float(q[2])});
    }
    return points;
}

Point InXy(double x, double y) {
    return {x, y, 0};
}
// The y axis maps to minus z, so the xy normal +z becomes +y (1,0,0 × 0,0,-1 = 0,1,0). This is a
// rotation, which keeps winding and area, on a plane that does not pass through the origin.
Point InXz(double x, double y) {
    return {x, 5, -y};
}
// The y axis becomes the unit vector (0, 0.6, 0.8), since 0.36 + 0.64 = 1, so lengths and areas
// match the xy outline exactly.
Point Tilted(double x, double y) {
    return {x, y * 0.6, y * 0.8};
}

// Every outline splits into corners - 2 triangles that keep the polygon's
// winding and add up to exactly its area, so none reaches outside it.
TEST(PolygonTriangulation, SplitsCoverExactlyTheOutlineInItsWinding) {
    // An area of 0 means the area is computed from the corners. The comb's 11 is its 5 by 3 box
    // less two 1 by 2 slots.
    struct Case {
        const char* what;
        std::vector<std::array<double, 2>> xy;
        double area;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"concave quad (arrow head)", {{0, 0}, {2, 1}, {0, 2}, {1, 1}}, 1},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"L, other way round", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 3},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}},
         15 - 4},
        {"star",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5, -0.5},
          {2, -3},
          {0, -1.5},
          {-2, -3},
          {-1.5, -0.5},
          {-3, 1},
          {-1, 1}},
         0},
    };
    for (const Case& c : cases) {
        double area = c.area;
        // The signed shoelace sum comes out negative for the clockwise outlines, such as the
        // reversed L; taking fabs makes either winding work.
        if (area == 0) { // by the shoelace formula
            for (size_t i = 0; i < c.xy.size(); ++i) {
                const auto& a = c.xy[i];
                const auto& b = c.xy[(i + 1) % c.xy.size()];
                area += (a[0] * b[1] - b[0] * a[1]) / 2;
            }
            area = std::fabs(area);
        }
        for (Point (*place)(double, double) : {InXy, InXz, Tilted}) {
            SCOPED_TRACE(c.what);
            std::vector<float> points = Outline(c.xy, place);
            std::vector<int32_t> triangles;
            TriangulatePolygon(points, triangles);
            // An outline with n corners gives n - 2 triangles of 3 indices, so the 12-corner comb
            // gives 30. ASSERT stops this case so the loop below never reads past a short result.
            ASSERT_EQ(triangles.size(), 3 * (c.xy.size() - 2));
            // The outline's own orientation, from its fan (exact for any outline).
            Point outline{0, 0, 0};
            // The signed fan areas from corner 0 cancel wherever they overlap, so their sum is the
            // outline's vector area even when the outline is concave.
            for (size_t i = 1; i + 1 < c.xy.size(); ++i) {
                Point a = AreaVector(Corner(points, 0), Corner(points, int32_t(i)),
                                     Corner(points, int32_t(i + 1)));
                for (int k = 0; k < 3; ++k)
                    outline[size_t(k)] += a[size_t(k)];
            }
            double sum = 0;
            for (size_t t = 0; t < triangles.size(); t += 3) {
                Point a = AreaVector(Corner(points, triangles[t]), Corner(points, triangles[t + 1]),
                                     Corner(points, triangles[t + 2]));
                // A negative dot product with the outline normal means this triangle is wound the
                // other way.
                double along = a[0] * outline[0] + a[1] * outline[1] + a[2] * outline[2];
                EXPECT_GE(along, 0) << "triangle " << t / 3 << " turned over";
                // Unsigned areas are used here, so any overlap or spill outside the outline makes
                // the sum larger than the true area.
                sum += std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) / 2;
            }
            EXPECT_NEAR(sum, area, 1e-4 * area);
        }
    }
}

TEST(PolygonTriangulation, QuadsSplitFromTheirFirstCorner) {
    std::vector<float> quad = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<int32_t> triangles;
    TriangulatePolygon(quad, triangles);
    // The quad is split by the diagonal from corner 0 to corner 2.
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
}

// No area, or too many corners to clip in reasonable time: a fan, at once.
TEST(PolygonTriangulation, DegenerateOrHugeOutlinesFallBackToAFan) {
    // The four collinear corners enclose no area, so the result is the plain fan from corner 0.
    std::vector<float> line = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
    std::vector<int32_t> triangles;
    TriangulatePolygon(line, triangles);
    EXPECT_EQ(triangles, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));

    std::vector<float> circle;
    const int32_t corners = 100000;
    for (int32_t i = 0; i < corners; ++i) {
        double angle = 2 * 3.14159265358979 * i / corners;
        circle.insert(circle.end(), {float(std::cos(angle)), float(std::sin(angle)), 0});
    }
    triangles.clear();
    TriangulatePolygon(circle, triangles);
    ASSERT_EQ(triangles.size(), size_t(3 * (corners - 2)));
    // In the fan, triangle k is (0, k+1, k+2), so triangle 500 ends on corner 502.
    EXPECT_EQ(triangles[3 * 500 + 2], 502);
}

} // namespace
