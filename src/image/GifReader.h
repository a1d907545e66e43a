#pragma once

#include <cstddef>
#include <cstdint>

class ImageFile;

// Reads the first image of a GIF87a or GIF89a file, with the transparent index
// of a graphic control extension before it, from the bytes of a whole file
// into `image` in the screen's stored format. Interlaced images come out in
// picture row order.
bool ReadGif(ImageFile& image, const uint8_t* bytes, size_t size);

// The picture's pixel count (width × height) from the first `size` bytes of
// the file, so a load can refuse a huge picture before reading its pixels.
// False when those bytes do not reach the size or do not hold a valid header.
bool PeekGifSize(const uint8_t* bytes, size_t size, int64_t& pixels);
