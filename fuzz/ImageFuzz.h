#pragma once

#include "display/PixelFormat.h"
#include "image/Bitmap.h"
#include "image/ImageFile.h"

#include <cstddef>
#include <cstdint>

// Feeds arbitrary bytes to one image reader and turns whatever loads into a
// bitmap, at a 16-bit or a 32-bit screen depth (chosen by the input's length).
inline int FuzzImageReader(bool (*reader)(ImageFile&, const uint8_t*, size_t), const uint8_t* data,
                           size_t size) {
    // Large pictures decode correctly but slowly; small ones find the same faults.
    ImageFile::maxPixels = 1 << 16;
    SelectPixelFormat(size % 2 ? 16 : 32);
    ImageFile image;
    if (reader(image, data, size)) {
        Bitmap bitmap(0, 0, image, 0);
        bitmap.Scroll(1, 1);
    }
    return 0;
}
