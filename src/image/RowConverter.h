#pragma once

#include <cstdint>

// Converts rows of an image's stored pixels (8-bit palette indices, 16-bit
// words, or bytes blue, green, red) into screen pixels of 2, 3 or 4 bytes, as
// a Bitmap holds them. Palette images are converted through a table made once.
class RowConverter {
  public:
    // `palette` is needed (256 entries of red, green, blue, flags) for 8-bit images.
    RowConverter(int32_t imageBits, const uint8_t* palette, int32_t screenBytes);

    void Convert(const uint8_t* from, uint8_t* to, int32_t count) const;

  private:
    int32_t imageBits;
    int32_t screenBytes;
    bool is555;
    // Screen pixels of the 256 palette entries, as 32-bit values whose low
    // screenBytes bytes (little-endian) are the pixel.
    uint32_t colors[256];
};
