#pragma once

#include <cstddef>
#include <cstdint>

class ImageFile;

// Reads an uncompressed Windows bitmap of 8, 16 or 24 bits per pixel from the
// bytes of a whole file into `image` (see ImageFile for the stored formats).
bool ReadBmp(ImageFile& image, const uint8_t* bytes, size_t size);
