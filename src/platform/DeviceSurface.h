#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Right and bottom edges are exclusive: (0, 0, w, h) is a whole surface.
struct DeviceRect {
    int32_t left, top, right, bottom;
};

// One clip rectangle; pixels outside it are never written by a blit.
class Clipper {
  public:
    DeviceRect clip{0, 0, 0, 0};
};

// A device surface held in ordinary memory: the stand-in for a video card's
// surface. The engine's Surface owns one and reaches pixels only by locking it.
class DeviceSurface {
  public:
    // Null when the size is not positive, the depth is unknown, or memory runs out.
    static DeviceSurface* Create(int32_t width, int32_t height, int32_t bytesPerPixel);
    ~DeviceSurface();

    bool Lock(uint8_t*& pixels, int32_t& pitch);
    bool Unlock();
    // Fills the part of the rectangle that lies on the surface; false while locked.
    bool Fill(const DeviceRect& rect, uint32_t color);
    // Copies `from` of `source` onto `to` of this surface, stretched (nearest
    // pixel) when the sizes differ and clipped to this surface and its clipper.
    // With useKey, source pixels equal to the source's colour key are skipped.
    // False when either surface is locked, the depths differ, a rectangle is
    // empty, `from` is not wholly on the source, or a stretch overlaps itself.
    bool Blit(const DeviceRect& to, const DeviceSurface& source, const DeviceRect& from,
              bool useKey);
    void SetColorKey(uint32_t key) { colorKey = key; }
    void Attach(Clipper* c) { clipper = c; }

    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    int32_t pitch = 0;
    uint32_t colorKey = 0;
    Clipper* clipper = nullptr;
    bool locked = false;
    std::unique_ptr<uint8_t[]> memory;

  private:
    DeviceSurface() = default;
};

} // namespace platform
