/*
 * Scales a loaded one-frame image in place by nearest-neighbour sampling, and replaces `data` with
 * a new block only after every check and the allocation succeed.
 */
#include "image/ImageFile.h"

#include <cstdlib>
#include <cstring>

bool ImageFile::ResampleNearest(int32_t newWidth, int32_t newHeight) {
    const int32_t pixelBytes = bitsPerPixel / 8;
    if (kind == KIND_NONE || numFrames != 1 || pixelBytes <= 0 || newWidth <= 0 || newHeight <= 0 ||
        size_t(width) * size_t(height) * size_t(pixelBytes) > DataSize())
        return false;
    const int64_t bytes = int64_t(newWidth) * newHeight * pixelBytes;
    if (int64_t(newWidth) * newHeight > maxPixels || bytes > INT32_MAX)
        return false;
    auto* resampled = static_cast<uint8_t*>(std::malloc(size_t(bytes)));
    if (!resampled)
        return false;
    // Each new texel takes the old texel under its centre.
    uint8_t* to = resampled;
    for (int32_t y = 0; y < newHeight; ++y) {
        // Maps the centre of new row y back to an old row: shrinking a height of 4 to 2 picks rows
        // 1 and 3, and the result always stays below height.
        int64_t fromY = (2 * int64_t(y) + 1) * height / (2 * int64_t(newHeight));
        const uint8_t* row = data + size_t(fromY) * size_t(width) * size_t(pixelBytes);
        for (int32_t x = 0; x < newWidth; ++x, to += pixelBytes) {
            int64_t fromX = (2 * int64_t(x) + 1) * width / (2 * int64_t(newWidth));
            std::memcpy(to, row + size_t(fromX) * size_t(pixelBytes), size_t(pixelBytes));
        }
    }
    std::free(data);
    data = resampled;
    width = newWidth;
    height = newHeight;
    numBytes = frameBytes = int32_t(bytes);
    return true;
}
