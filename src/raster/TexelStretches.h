#pragma once

#include <cstdint>

// Pixels between two exact divides along a perspective-correct span.
constexpr int32_t kStretchPixels = 16;
// Stretches handed out at once, so that their divides run ahead of the
// pixels that need them.
constexpr int kStretchBatch = 32;

// Consecutive stretches of a perspective-correct span: within each, the
// texel coordinates (16.16) and depth keys step linearly between two exact
// divides. Every stretch but the batch's last has kStretchPixels pixels. The
// keys are only worked out for the depth-tested filler.
struct TexelStretches {
    int count = 0;
    int32_t lastPixels = 0;
    alignas(32) int32_t u[kStretchBatch], du[kStretchBatch];
    alignas(32) int32_t v[kStretchBatch], dv[kStretchBatch];
    alignas(32) uint32_t key[kStretchBatch], dkey[kStretchBatch];

    int32_t Pixels(int k) const { return k + 1 < count ? kStretchPixels : lastPixels; }
};
