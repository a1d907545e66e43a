/*
 * Converts float triangle inputs to the skeleton's integers, refusing NaN and clamping or
 * rejecting magnitudes beyond kSkeletonLimit.
 */
#include "raster/SkeletonInput.h"

#include <cmath>

namespace {

float ClampToLimit(float value) {
    const float limit = static_cast<float>(kSkeletonLimit);
    return value < -limit ? -limit : (value > limit ? limit : value);
}

} // namespace

bool ToSkeletonPixel(float value, int32_t& pixel) {
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!(std::fabs(value) < static_cast<float>(kSkeletonLimit + 1)))
        return false;
    pixel = static_cast<int32_t>(value);
    return true;
}

bool ToSkeletonTexel(float coordinate, int32_t size, int32_t& fixed) {
    const float texel = static_cast<float>(size) * coordinate;
    if (std::isnan(texel))
        return false;
    // For example size 64 and coordinate 0.5 give texel 32, stored as 31 x 65536.
    fixed = (static_cast<int32_t>(ClampToLimit(texel)) - 1) * 65536;
    return true;
}

bool ToSkeletonDepth(float z, int32_t& fixed) {
    if (std::isnan(z))
        return false;
    // Depth 2.5 becomes 163840.
    fixed = static_cast<int32_t>(ClampToLimit(z) * 65536.0f);
    return true;
}

int32_t ToSkeletonChannel(float channel) {
    // Written so that NaN falls to 0 as well.
    const float bounded = channel > 0 ? (channel < 255 ? channel : 255) : 0;
    // Channel 255 gives 255 x 65536 = 16711680.
    return static_cast<int32_t>(bounded * 65536.0f);
}
