#pragma once

#include "core/String.h"
#include "image/Bitmap.h"

#include <cstdint>
#include <vector>

// A material's texture: an image converted once to the screen format, with a
// table of row starts the textured fillers address texels through.
class Texture {
  public:
    int32_t width = 0;
    int32_t height = 0;
    Bitmap bitmap;
    // rows[i] is the first texel of row i, for every i < height. The table is
    // sized to the image, so textures of any height can be drawn.
    std::vector<uint8_t*> rows;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a BMP, GIF or JPEG file into the current screen format; the
    // display's pixel format must be chosen first.
    bool Load(const String& fileName);
};
