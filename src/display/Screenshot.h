#pragma once

class Surface;

// Writes the surface's pixels, unpacked from the screen format, as an RGB
// PNG file. False when the surface has no pixels or the file cannot be written.
bool SaveScreenshot(Surface& surface, const char* path);
