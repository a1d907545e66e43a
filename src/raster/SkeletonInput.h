#pragma once

#include <cstdint>

// Conversions of the float inputs into the integer triangle skeleton.
//
// The skeleton keeps every edge and span value in a signed 32-bit 16.16
// number, including an edge stepped one row past its end and the difference
// of two edges. Values up to kSkeletonLimit in magnitude leave room for all of
// that, so anything larger (and NaN) is refused or clamped here, before any
// integer arithmetic can overflow.
constexpr int32_t kSkeletonLimit = 8191;

// Screen coordinate: truncated toward zero. False for NaN, infinities and
// magnitudes beyond the limit: such a triangle is not drawn.
bool ToSkeletonPixel(float value, int32_t& pixel);

// Texture coordinate to a 16.16 texel position: trunc(size x coordinate) - 1,
// so 1 is the last texel and 0 wraps to it. The product is clamped to the
// limit; false only for NaN.
bool ToSkeletonTexel(float coordinate, int32_t size, int32_t& fixed);

// Camera-space depth to 16.16: trunc(z x 65536), z clamped to the limit (a
// clamped far depth still compares as far, a negative one as behind the
// camera); false only for NaN.
bool ToSkeletonDepth(float z, int32_t& fixed);

// A colour channel (0 ... 255, or a value between two of them after a cut)
// to 16.16, truncated; kept within 0 ... 255.
int32_t ToSkeletonChannel(float channel);
