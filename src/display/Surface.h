#pragma once

#include "display/Rect.h"

#include <cstdint>

class String;

namespace platform {
class DeviceSurface;
class Clipper;
} // namespace platform

// A rectangle of pixels in the screen format. Pixel memory is reachable
// through `pixels` and `pitch` only between Lock and Unlock.
class Surface {
  public:
    int32_t lockCount = 0;
    int32_t width = 0;
    int32_t height = 0;
    platform::DeviceSurface* ddSurface = nullptr;
    platform::Clipper* clipper = nullptr;
    int32_t pitch = 0;
    uint8_t* pixels = nullptr;
    int32_t colorKey = 0; // negative: no transparent colour

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    bool Create(int32_t width, int32_t height, uint32_t caps, int32_t colorKey, bool clipped);
    bool Destroy();
    bool Lock();
    bool Unlock();
    bool IsValid() const { return ddSurface != nullptr; }
    bool FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color);
    bool Clear(uint32_t color) { return FillRect(0, 0, width, height, color); }

    // 2D drawing: a clipped line into the locked surface, device blits with the
    // source colour key, and text through the platform's text renderer.
    bool DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color, bool clip);
    bool BlitTo(int32_t x, int32_t y, Surface& destination, uint32_t extraFlags);
    bool BlitRect(const Rect& source, const Rect& destination, Surface& target,
                  uint32_t extraFlags);
    bool DrawText(const String& text, int32_t x, int32_t y, uint32_t color);

  private:
    void UnlockDevice();
    void ReleaseDevice();
};

// Device capability bit for surfaces kept in system memory.
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
// Blit flag: apply the source's colour key. Blits add it themselves when the
// source's colorKey is 0 or more; a caller may pass it to use the device's key.
constexpr uint32_t DDBLT_KEYSRC = 0x8000;
