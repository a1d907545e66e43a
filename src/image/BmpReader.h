#pragma once

#include <cstddef>
#include <cstdint>

class ImageFile;

// Reads an uncompressed Windows bitmap of 8, 16 or 24 bits per pixel from the
// bytes of a whole file into `image` (see ImageFile for the stored formats).
bool ReadBmp(ImageFile& image, const uint8_t* bytes, size_t size);

// The picture's pixel count (width × height) from the first `size` bytes of
// the file, so a load can refuse a huge picture before reading its pixels.
// False when those bytes do not reach the size or do not hold a valid header.
bool PeekBmpSize(const uint8_t* bytes, size_t size, int64_t& pixels);
