#pragma once

#include <cmath>
#include <cstdint>

// Conversions of the float inputs into the integer triangle skeleton.
//
// The skeleton keeps every edge and span value in a signed 32-bit 16.16
// number, including an edge stepped one row past its end and the difference
// of two edges. Values up to kSkeletonLimit in magnitude leave room for all of
// that, so anything larger (and NaN) is refused or clamped here, before any
// integer arithmetic can overflow.
constexpr int32_t kSkeletonLimit = 8191;

// Inline, since every triangle makes six to fifteen of these conversions.
inline float ClampToSkeletonLimit(float value) {
    const float limit = static_cast<float>(kSkeletonLimit);
    return value < -limit ? -limit : (value > limit ? limit : value);
}

// Screen coordinate: truncated toward zero. False for NaN, infinities and
// magnitudes beyond the limit: such a triangle is not drawn.
inline bool ToSkeletonPixel(float value, int32_t& pixel) {
    if (!(std::fabs(value) < static_cast<float>(kSkeletonLimit + 1)))
        return false;
    pixel = static_cast<int32_t>(value);
    return true;
}

// Texture coordinate to a 16.16 texel position: trunc(size x coordinate) - 1,
// so 1 is the last texel and 0 wraps to it. The product is clamped to the
// limit; false only for NaN.
inline bool ToSkeletonTexel(float coordinate, int32_t size, int32_t& fixed) {
    const float texel = static_cast<float>(size) * coordinate;
    if (std::isnan(texel))
        return false;
    fixed = (static_cast<int32_t>(ClampToSkeletonLimit(texel)) - 1) * 65536;
    return true;
}

// Camera-space depth to 16.16: trunc(z x 65536), z clamped to the limit (a
// clamped far depth still compares as far, a negative one as behind the
// camera); false only for NaN.
inline bool ToSkeletonDepth(float z, int32_t& fixed) {
    if (std::isnan(z))
        return false;
    fixed = static_cast<int32_t>(ClampToSkeletonLimit(z) * 65536.0f);
    return true;
}

// A colour channel (0 ... 255, or a value between two of them after a cut)
// to 16.16, truncated; kept within 0 ... 255 (NaN falls to 0 as well).
inline int32_t ToSkeletonChannel(float channel) {
    const float bounded = channel > 0 ? (channel < 255 ? channel : 255) : 0;
    return static_cast<int32_t>(bounded * 65536.0f);
}
