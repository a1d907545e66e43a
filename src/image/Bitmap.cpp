/*
 * Bitmap keeps a rectangle of image pixels, converted to the current screen format, in a malloc'd
 * buffer whose rows are width * bytes apart. CreateFromImage and CopyFromImage load a rectangle of
 * one image frame through LoadRect and RowConverter. Draw copies the part that lies on a locked
 * surface, and Scroll rotates the buffer in place. The state flags tell created from loaded, and
 * PixelBytes checks that the buffer still matches the size and the current screen depth before any
 * pixel is touched.
 */
#include "image/Bitmap.h"

#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "image/ImageFile.h"
#include "image/RowConverter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Positive remainder: how far to rotate left so the picture moves by `shift`.
int64_t LeftRotation(int64_t shift, int64_t size) {
    // Example: shift 3, size 10 gives right 3 and a left rotation of 7, which moves the picture 3
    // to the right. Shift −3 gives a left rotation of 3. A multiple of size gives 0.
    int64_t right = shift % size;
    return right == 0 ? 0 : size - (right < 0 ? right + size : right);
}

} // namespace

Bitmap::Bitmap(int32_t x0, int32_t y0, int32_t w, int32_t h)
    : state(BITMAP_CREATED), x(x0), y(y0), width(w), height(h) {}

Bitmap::Bitmap(int32_t x0, int32_t y0, const ImageFile& image, int32_t frame) {
    CreateFromImage(x0, y0, image, frame);
}

Bitmap::Bitmap(const Bitmap& other)
    : state(other.state), attr(other.attr), x(other.x), y(other.y), width(other.width),
      height(other.height), numBytes(other.numBytes) {
    // Each copy gets its own buffer, so the two bitmaps never free the same memory.
    if (other.buffer && numBytes > 0) {
        buffer = static_cast<uint8_t*>(std::malloc(size_t(numBytes)));
        if (buffer) {
            std::memcpy(buffer, other.buffer, size_t(numBytes));
            return;
        }
    }
    // Nothing to copy, or no memory for it: a created bitmap without pixels.
    numBytes = 0;
    // The source had pixels but they could not be copied, so the copy keeps only the created flag.
    if (other.buffer)
        state = BITMAP_CREATED;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        // The copy is built first and swapped in, so the old buffer is freed by the copy's
        // destructor.
        Bitmap copy(other);
        std::swap(state, copy.state);
        std::swap(attr, copy.attr);
        std::swap(x, copy.x);
        std::swap(y, copy.y);
        std::swap(width, copy.width);
        std::swap(height, copy.height);
        std::swap(numBytes, copy.numBytes);
        std::swap(buffer, copy.buffer);
    }
    return *this;
}

Bitmap::~Bitmap() {
    std::free(buffer);
}

void Bitmap::FreeBuffer() {
    std::free(buffer);
    buffer = nullptr;
    numBytes = 0;
}

bool Bitmap::Create(int32_t x0, int32_t y0, int32_t w, int32_t h) {
    FreeBuffer();
    state = BITMAP_CREATED;
    attr = 0;
    x = x0;
    y = y0;
    width = w;
    height = h;
    return true;
}

bool Bitmap::CreateFromImage(int32_t x0, int32_t y0, const ImageFile& image, int32_t frame) {
    FreeBuffer();
    state = BITMAP_CREATED | BITMAP_LOADED;
    attr = 0;
    x = x0;
    y = y0;
    width = image.width;
    height = image.height;
    return LoadRect(image, frame, 0, 0);
}

bool Bitmap::CopyFromImage(const ImageFile& image, int32_t frame, int32_t srcX, int32_t srcY) {
    FreeBuffer();
    // The old pixels are freed before this check, whichever way the call ends. The bitmap keeps
    // its position and size, and the rectangle is read from srcX, srcY.
    if (!(state & BITMAP_CREATED))
        return false;
    state = BITMAP_CREATED | BITMAP_LOADED;
    attr = 0;
    return LoadRect(image, frame, srcX, srcY);
}

bool Bitmap::LoadRect(const ImageFile& image, int32_t frame, int32_t srcX, int32_t srcY) {
    int32_t imageBytes = image.bitsPerPixel / 8;
    // The sums are 64-bit, so an offset near INT32_MAX plus the width cannot wrap and pass the
    // test.
    bool inside = frame >= 0 && frame < image.numFrames && srcX >= 0 && srcY >= 0 && width > 0 &&
                  height > 0 && int64_t(srcX) + width <= image.width &&
                  int64_t(srcY) + height <= image.height;
    // The frame must really hold its pixels and, for palette images, a palette.
    bool sound = inside && imageBytes >= 1 && imageBytes <= 3 && image.data &&
                 int64_t(image.width) * image.height * imageBytes <= image.frameBytes &&
                 (size_t(frame) + 1) * size_t(image.frameBytes) <= image.DataSize() &&
                 (imageBytes != 1 || image.palette);
    int32_t bytes = BytesPerPixel(false);
    int64_t total = int64_t(width) * height * bytes;
    // numBytes is 32-bit, so a larger buffer is refused. Every failure leaves only the created
    // flag set.
    if (!inside || !sound || total > INT32_MAX) {
        state = BITMAP_CREATED;
        return false;
    }
    // With no screen format selected, the bitmap counts as loaded but has no buffer, so PixelBytes
    // gives 0.
    if (bytes == 0)
        return true; // no screen format: loaded, without pixels

    buffer = static_cast<uint8_t*>(std::malloc(size_t(total)));
    if (!buffer) {
        state = BITMAP_CREATED;
        return false;
    }
    numBytes = int32_t(total);
    const uint8_t* frameStart = image.data + size_t(frame) * size_t(image.frameBytes);
    RowConverter converter(image.bitsPerPixel, image.palette, bytes);
    for (int32_t r = 0; r < height; ++r) {
        // Example: srcX 4, srcY 2, image width 100, row 1 starts at pixel 3 * 100 + 4 = 304 of the
        // frame.
        size_t sourcePixel = size_t(srcY + r) * size_t(image.width) + size_t(srcX);
        converter.Convert(frameStart + sourcePixel * size_t(imageBytes),
                          buffer + size_t(r) * size_t(width) * size_t(bytes), width);
    }
    return true;
}

int32_t Bitmap::PixelBytes() const {
    int32_t bytes = BytesPerPixel(false);
    // If the screen depth changes after loading, the buffer no longer matches and pixel access is
    // refused.
    if (!buffer || bytes == 0 || int64_t(width) * height * bytes != numBytes)
        return 0;
    return bytes;
}

bool Bitmap::Draw(Surface& surface) const {
    int32_t bytes = PixelBytes();
    if (!IsLoaded() || bytes == 0 || !surface.IsValid())
        return false;
    // A failed Lock still counts, so it is balanced with an Unlock.
    if (!surface.Lock()) {
        surface.Unlock();
        return false;
    }
    // Example: x −5, width 20 on a 10-wide surface gives left 0, skipColumns 5 and columns min(15,
    // 10) − 0 = 10.
    int64_t left = std::max<int64_t>(x, 0);
    int64_t top = std::max<int64_t>(y, 0);
    int64_t skipColumns = std::max<int64_t>(-int64_t(x), 0);
    int64_t skipRows = std::max<int64_t>(-int64_t(y), 0);
    int64_t columns = std::min<int64_t>(int64_t(x) + width, surface.width) - left;
    int64_t rows = std::min<int64_t>(int64_t(y) + height, surface.height) - top;
    // A bitmap wholly off the surface yields columns or rows of 0 or less, so nothing is copied.
    for (int64_t r = 0; columns > 0 && r < rows; ++r) {
        const uint8_t* from = buffer + ((skipRows + r) * width + skipColumns) * bytes;
        uint8_t* to = surface.pixels + (top + r) * surface.pitch + left * bytes;
        std::memcpy(to, from, size_t(columns * bytes));
    }
    return surface.Unlock();
}

bool Bitmap::Scroll(int32_t dx, int32_t dy) {
    if (!IsLoaded())
        return false;
    int32_t bytes = PixelBytes();
    if (bytes == 0)
        return true;
    size_t rowBytes = size_t(width) * size_t(bytes);
    // Each row is rotated by whole pixels, left * bytes bytes.
    int64_t left = LeftRotation(dx, width);
    if (left != 0) {
        for (int32_t r = 0; r < height; ++r) {
            uint8_t* row = buffer + size_t(r) * rowBytes;
            std::rotate(row, row + left * bytes, row + rowBytes);
        }
    }
    int64_t up = LeftRotation(dy, height);
    // Whole rows rotate over the full buffer; PixelBytes has confirmed that numBytes equals height
    // * rowBytes.
    if (up != 0)
        std::rotate(buffer, buffer + size_t(up) * rowBytes, buffer + size_t(numBytes));
    return true;
}

bool Bitmap::Destroy() {
    // A bitmap without a buffer, even a loaded one, is left as it is and reported false.
    if (!buffer)
        return false;
    FreeBuffer();
    state = attr = 0;
    x = y = width = height = 0;
    return true;
}
