// Feeds arbitrary bytes to the reader of a JPEG and turns whatever loads into a
// bitmap, at a 16-bit or a 32-bit screen depth.
#include "display/PixelFormat.h"
#include "image/Bitmap.h"
#include "image/ImageFile.h"
#include "image/JpegReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Large pictures decode correctly but slowly; small ones find the same faults.
    ImageFile::maxPixels = 1 << 20;
    SelectPixelFormat(size % 2 ? 16 : 32);
    ImageFile image;
    if (ReadJpeg(image, data, size)) {
        Bitmap bitmap(0, 0, image, 0);
        bitmap.Scroll(1, 1);
    }
    return 0;
}
