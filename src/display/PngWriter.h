#pragma once

#include <cstdint>

// Writes 8-bit RGB rows (3 bytes a pixel, `rowBytes` apart) as a PNG file.
// On failure no partial file is left behind.
bool WritePng(const char* path, int32_t width, int32_t height, const uint8_t* rgb,
              int32_t rowBytes);
