#pragma once

#include <cstddef>
#include <cstdint>

class ImageFile;

// Decodes a Truevision TGA file: colour-mapped (8- or 16-bit indices into a
// map of 15/16/24/32-bit entries), true-colour (15/16/24/32 bits) or greyscale
// (8 bits, or 16 with alpha), each uncompressed or run-length encoded, rows
// stored either way up and either way across. Alpha is dropped.
bool ReadTga(ImageFile& image, const uint8_t* bytes, size_t size);

// The picture's pixel count (width × height) from the first `size` bytes of
// the file. False when they do not hold a whole header of a kind ReadTga reads.
bool PeekTgaSize(const uint8_t* bytes, size_t size, int64_t& pixels);
