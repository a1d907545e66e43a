#pragma once

#include <cstdint>

namespace platform {

// Bytes per pixel of a screen depth: 2 for 15 and 16 bits, 3 for 24, for 32
// bits 3 or 4 (threeFor32, for packed image rows), 0 for any other depth.
inline int32_t BytesPerPixelOf(int32_t bits, bool threeFor32) {
    switch (bits) {
    case 15:
    case 16:
        return 2;
    case 24:
        return 3;
    case 32:
        return threeFor32 ? 3 : 4;
    default:
        return 0;
    }
}

} // namespace platform
