/*
 * Produces triangle vertices from a seeded mt19937, so a given seed always yields the same
 * sequence, and lists every fill routine behind one draw signature. Next takes a fixed number of
 * draws per vertex in a fixed order. Each Filler adapts a RandomTriangle to one routine, passing
 * on only the fields that routine reads. The two flat-edge entries first overwrite a y value to
 * force their shape, which is why draw takes the triangle by non-const reference.
 */
#pragma once

// Random triangles that reach every corner of the fillers' input (huge,
// tiny, NaN, infinite, just inside a border), and a table of every filler
// drawing one of them into a band of rows.
#include "raster/FlatFill.h"
#include "raster/GouraudFill.h"
#include "raster/PerspectiveTexturedFill.h"
#include "raster/RowBand.h"
#include "raster/TexturedFill.h"

#include <cmath>
#include <functional>
#include <limits>
#include <random>

struct RandomTriangle {
    // Each field holds the three vertices, indexed 0 to 2. z, u and v reach only the routines that
    // take them.
    float x[3], y[3], z[3], u[3], v[3];
    uint32_t c[3];
};

class TriangleSource {
  public:
    explicit TriangleSource(uint32_t seed) : rng(seed) {}

    RandomTriangle Next(int32_t width, int32_t height) {
        RandomTriangle t;
        for (int i = 0; i < 3; ++i) {
            t.x[i] = Coordinate(float(width));
            t.y[i] = Coordinate(float(height));
            // With an extent of 100, the common draw spans -50 to 150, so z can be zero or
            // negative.
            t.z[i] = Coordinate(100.0f);
            // With an extent of 2, the common draw spans -1 to 3, so u and v often fall outside 0
            // to 1.
            t.u[i] = Coordinate(2.0f);
            t.v[i] = Coordinate(2.0f);
            // The colour is a full random 32 bits, including the top byte.
            t.c[i] = uint32_t(rng());
        }
        return t;
    }

  private:
    // kind is taken mod 20, giving these odds: 1 in 20 a listed special value, 3 in 20 near the
    // border, 1 in 20 anywhere in plus or minus 4000, 1 in 20 a rounded whole pixel, and the other
    // 14 in 20 uniform over [-0.5, 1.5] times the extent. For a width of 16 that range is -8 to
    // 24. The number of generator draws differs by kind.
    float Coordinate(float extent) {
        // The last entry is the extent itself, so a vertex can land exactly on the far border.
        const float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::max(),
                                 -1e30f,
                                 1e6f,
                                 -8191.9f,
                                 9000.0f,
                                 0.0f,
                                 extent};
        const int kind = int(rng() % 20);
        std::uniform_real_distribution<float> around(-0.5f * extent, 1.5f * extent);
        std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
        if (kind == 0)
            return special[rng() % (sizeof special / sizeof special[0])];
        if (kind <= 3) // within a few hundredths of a border
            return (rng() % 2 ? extent : 0.0f) + jitter(rng);
        if (kind == 4)
            return std::uniform_real_distribution<float>(-4000, 4000)(rng);
        if (kind == 5) // whole pixels
            return std::round(around(rng));
        return around(rng);
    }

    std::mt19937 rng;
};

struct Filler {
    const char* name;
    int32_t columnSlack; // float edge walkers may drift one column out
    // The triangle is mutable because some entries change it before drawing.
    std::function<void(RandomTriangle&, Surface&, const TexelRows&, const RowBand&)> draw;
};

inline const Filler kFillers[] = {
    {"DrawTriangle", 1,
     [](RandomTriangle& t, Surface& s, const TexelRows&, const RowBand& band) {
         // Flat routines receive only vertex 0's colour.
         DrawTriangle(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], t.c[0], s, band);
     }},
    {"FillFlatBottom", 1,
     [](RandomTriangle& t, Surface& s, const TexelRows&, const RowBand& band) {
         // This puts vertices 1 and 2 on the same row, giving the horizontal edge FillFlatBottom
         // takes. The other values stay random.
         t.y[2] = t.y[1];
         FillFlatBottom(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], t.c[0], s, band);
     }},
    {"FillFlatTop", 1,
     [](RandomTriangle& t, Surface& s, const TexelRows&, const RowBand& band) {
         // This puts vertices 0 and 1 on the same row, for FillFlatTop.
         t.y[1] = t.y[0];
         FillFlatTop(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2], t.c[0], s, band);
     }},
    {"DrawGouraudTriangle", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows&, const RowBand& band) {
         // Gouraud routines receive one colour per vertex.
         DrawGouraudTriangle(t.x[0], t.y[0], t.c[0], t.x[1], t.y[1], t.c[1], t.x[2], t.y[2], t.c[2],
                             s, band);
     }},
    {"DrawTexturedTriangle", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex, const RowBand& band) {
         DrawTexturedTriangle(t.x[0], t.y[0], t.u[0], t.v[0], t.x[1], t.y[1], t.u[1], t.v[1],
                              t.x[2], t.y[2], t.u[2], t.v[2], t.c[0], s, tex, band);
     }},
    {"DrawGouraudTexturedTriangle", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex, const RowBand& band) {
         DrawGouraudTexturedTriangle(t.x[0], t.y[0], t.c[0], t.u[0], t.v[0], t.x[1], t.y[1], t.c[1],
                                     t.u[1], t.v[1], t.x[2], t.y[2], t.c[2], t.u[2], t.v[2], s, tex,
                                     band);
     }},
    {"DrawTexturedTriangleZ", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex, const RowBand& band) {
         // The Z and perspective routines also take each vertex's z.
         DrawTexturedTriangleZ(t.x[0], t.y[0], t.z[0], t.u[0], t.v[0], t.x[1], t.y[1], t.z[1],
                               t.u[1], t.v[1], t.x[2], t.y[2], t.z[2], t.u[2], t.v[2], t.c[0], s,
                               tex, band);
     }},
    {"DrawTexturedTrianglePerspective", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex, const RowBand& band) {
         DrawTexturedTrianglePerspective(t.x[0], t.y[0], t.z[0], t.u[0], t.v[0], t.x[1], t.y[1],
                                         t.z[1], t.u[1], t.v[1], t.x[2], t.y[2], t.z[2], t.u[2],
                                         t.v[2], t.c[0], s, tex, band);
     }},
    {"DrawGouraudTexturedTrianglePerspective", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex, const RowBand& band) {
         DrawGouraudTexturedTrianglePerspective(
             t.x[0], t.y[0], t.z[0], t.c[0], t.u[0], t.v[0], t.x[1], t.y[1], t.z[1], t.c[1], t.u[1],
             t.v[1], t.x[2], t.y[2], t.z[2], t.c[2], t.u[2], t.v[2], s, tex, band);
     }},
    {"DrawTexturedTriangleZPerspective", 0,
     [](RandomTriangle& t, Surface& s, const TexelRows& tex, const RowBand& band) {
         DrawTexturedTriangleZPerspective(t.x[0], t.y[0], t.z[0], t.u[0], t.v[0], t.x[1], t.y[1],
                                          t.z[1], t.u[1], t.v[1], t.x[2], t.y[2], t.z[2], t.u[2],
                                          t.v[2], t.c[0], s, tex, band);
     }},
};
