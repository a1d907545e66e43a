#pragma once

#include <cstddef>
#include <cstdint>

class ImageFile;

// Decodes a PNG of any colour type and bit depth (palette, grey, grey with
// alpha, RGB, RGBA; 1 to 16 bits per channel; interlaced or not) from the
// bytes of a whole file into `image` in the screen's stored format, through
// libpng. Alpha is dropped; 16-bit channels are scaled to 8 bits.
bool ReadPng(ImageFile& image, const uint8_t* bytes, size_t size);

// The picture's pixel count (width × height) from the first `size` bytes of
// the file: the signature and the header chunk. False when those bytes do not
// reach the size or do not start a PNG.
bool PeekPngSize(const uint8_t* bytes, size_t size, int64_t& pixels);
