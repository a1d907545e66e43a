#pragma once

// The triangles the filler benchmarks draw, shared by ours and by the
// comparison rasterizer's benchmark so both draw the very same ones: an
// 800 x 600 frame covered about twice by right triangles of one size, or
// the two triangles that cover the frame once.
#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

constexpr int32_t kFieldWidth = 800, kFieldHeight = 600;

// What a benchmark fills with: one colour, per-vertex colours, a texture
// modulated by one colour or by per-vertex colours, the textured fill with a
// depth test.
enum FillKind : int64_t { kFlat, kGouraud, kTextured, kGouraudTextured, kDepthTested };

inline const char* FillKindName(int64_t kind) {
    static const char* const names[] = {"flat", "Gouraud", "textured", "Gouraud-textured",
                                        "depth-tested"};
    return names[kind];
}

struct FieldTriangle {
    float x[3], y[3];
    // Texture coordinates: one texel per pixel of a 256 x 256 texture, which
    // repeats across the frame.
    float u[3], v[3];
    uint8_t rgb[3][3];
};

// Triangles of about `pixels` pixels each at whole-pixel offsets, alternately
// the upper-left and lower-right half of a square, spread over the frame;
// pixels 0 gives the frame-covering pair.
inline std::vector<FieldTriangle> TriangleField(int32_t pixels) {
    struct Corner {
        float x, y;
    };
    std::vector<FieldTriangle> field;
    auto add = [&](Corner a, Corner b, Corner c) {
        FieldTriangle t;
        const Corner corners[3] = {a, b, c};
        const uint8_t colors[3][3] = {{255, 64, 0}, {0, 255, 128}, {96, 0, 255}};
        for (int k = 0; k < 3; ++k) {
            t.x[k] = corners[k].x;
            t.y[k] = corners[k].y;
            t.u[k] = corners[k].x / 256.0f;
            t.v[k] = corners[k].y / 256.0f;
            for (int c = 0; c < 3; ++c)
                t.rgb[k][c] = colors[k][c];
        }
        field.push_back(t);
    };
    const float w = float(kFieldWidth), h = float(kFieldHeight);
    if (pixels == 0) {
        add({0, 0}, {w, 0}, {0, h});
        add({w, 0}, {w, h}, {0, h});
        return field;
    }
    const int32_t leg = int32_t(std::lround(std::sqrt(2.0 * pixels)));
    const int32_t count = 2 * kFieldWidth * kFieldHeight / pixels;
    uint32_t seed = 12345;
    for (int32_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = float((seed >> 8) % uint32_t(kFieldWidth - leg));
        const float y = float((seed >> 18) % uint32_t(kFieldHeight - leg));
        const float l = float(leg);
        if (i % 2 == 0)
            add({x, y}, {x + l, y}, {x, y + l});
        else
            add({x + l, y}, {x + l, y + l}, {x, y + l});
    }
    return field;
}

} // namespace bench
