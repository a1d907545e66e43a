#pragma once

// The sprite and font fixtures of tests/data/sprites, made by its
// make-fixtures script: palette colours, and reading a frame back.
#include "SurfacePixels.h"
#include "display/PixelFormat.h"

#include <cstdint>
#include <string>

namespace sprite_fixtures {

inline std::string Path(const char* name) {
    return std::string(TARNWICK_TEST_DATA) + "/sprites/" + name;
}

// Palette entry i of the fixtures, packed for the current screen.
inline uint32_t Colour(int32_t i) {
    if (i == 0)
        return 0;
    return PackColor((i * 53) % 256, (i * 97 + 40) % 256, (i * 151 + 80) % 256);
}

} // namespace sprite_fixtures
