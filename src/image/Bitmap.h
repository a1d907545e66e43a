#pragma once

#include <cstdint>

class ImageFile;
class Surface;

// A rectangle of pixels in ordinary memory, already in the screen format, with
// the position at which Draw puts it. Rows follow each other without gaps.
class Bitmap {
  public:
    enum State : uint32_t { BITMAP_CREATED = 0x01, BITMAP_LOADED = 0x80 };

    uint32_t state = 0;
    uint32_t attr = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t numBytes = 0;
    uint8_t* buffer = nullptr;

    Bitmap() = default;
    Bitmap(int32_t x, int32_t y, int32_t width, int32_t height);
    Bitmap(int32_t x, int32_t y, const ImageFile& image, int32_t frame);
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    ~Bitmap();

    bool Create(int32_t x, int32_t y, int32_t width, int32_t height);
    bool CreateFromImage(int32_t x, int32_t y, const ImageFile& image, int32_t frame);
    bool CopyFromImage(const ImageFile& image, int32_t frame, int32_t srcX, int32_t srcY);
    bool Draw(Surface& surface) const;
    bool Scroll(int32_t dx, int32_t dy);
    bool IsLoaded() const { return (state & BITMAP_LOADED) != 0; }
    bool Destroy();

  private:
    void FreeBuffer();
    // Bytes per pixel of `buffer` when it holds width x height pixels of the
    // current screen format; 0 when there is nothing to draw or move.
    int32_t PixelBytes() const;
    bool LoadRect(const ImageFile& image, int32_t frame, int32_t srcX, int32_t srcY);
};
