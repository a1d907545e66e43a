#pragma once

#include <cstddef>
#include <cstdint>

class ImageFile;

// Decodes a baseline or progressive JPEG, colour or greyscale, from the bytes
// of a whole file into `image` in the screen's stored format, through libjpeg.
// Any error the library reports fails the load; the program goes on.
bool ReadJpeg(ImageFile& image, const uint8_t* bytes, size_t size);

// The picture's pixel count (width × height) from the first `size` bytes of
// the file, so a load can refuse a huge picture before reading its pixels.
// False when those bytes do not reach the size or do not hold a valid header.
bool PeekJpegSize(const uint8_t* bytes, size_t size, int64_t& pixels);
