#pragma once

#include "core/String.h"
#include "image/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ImageFile;

// Largest side a texture of another size is resampled to.
constexpr int32_t TEXTURE_MAX_RESAMPLED = 1024;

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

    // Reads a BMP, GIF, JPEG, PNG or TGA file into the current screen format;
    // the display's pixel format must be chosen first. The fillers wrap texel
    // coordinates with a power-of-two mask, so an image of another size is
    // resampled once, here, to the nearest power of two on each side (at
    // most TEXTURE_MAX_RESAMPLED); power-of-two images load unchanged.
    bool Load(const String& fileName);
    // The same for an image file held in memory; `name`'s extension names
    // its format.
    bool LoadBytes(const String& name, const uint8_t* bytes, size_t size);

  private:
    bool Take(ImageFile& image);
};

// The power of two nearest to n (the larger one on a tie), at most
// TEXTURE_MAX_RESAMPLED; n itself when it already is a power of two.
int32_t NearestTextureSize(int32_t n);
