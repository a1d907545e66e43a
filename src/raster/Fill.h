#pragma once

#include <cstdint>

// Span stores of one value; a count of zero or less stores nothing.
void Fill16(uint16_t* dst, uint16_t value, int32_t count);
void Fill32(uint32_t* dst, uint32_t value, int32_t count);
// 3-byte pixels: the low three bytes of value, little-endian, count times.
void Fill24(uint8_t* dst, uint32_t value, int32_t count);
