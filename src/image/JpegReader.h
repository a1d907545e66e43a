#pragma once

#include <cstddef>
#include <cstdint>

class ImageFile;

// Decodes a baseline or progressive JPEG, colour or greyscale, from the bytes
// of a whole file into `image` in the screen's stored format, through libjpeg.
// Any error the library reports fails the load; the program goes on.
bool ReadJpeg(ImageFile& image, const uint8_t* bytes, size_t size);
