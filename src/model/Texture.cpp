/*
 * Loads an image file, or one held in memory, into a texture. ImageFile decodes it, and Take
 * resamples any side that is not a power of two to NearestTextureSize. Take then converts the
 * image into the bitmap and fills the row table from the bitmap's buffer, using a pitch of texel
 * bytes times width.
 */
#include "model/Texture.h"

#include "display/PixelFormat.h"
#include "image/ImageFile.h"

namespace {

bool IsPowerOfTwo(int32_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

int32_t NearestTextureSize(int32_t n) {
    if (IsPowerOfTwo(n))
        return n;
    // Zero and negative sizes become 1; this is checked after the power-of-two test, which already
    // rejects them.
    if (n <= 0)
        return 1;
    if (n >= TEXTURE_MAX_RESAMPLED)
        return TEXTURE_MAX_RESAMPLED;
    int32_t below = 1;
    // n is below TEXTURE_MAX_RESAMPLED here, so doubling cannot overflow. For n = 100, below stops
    // at 64, above is 128, and 28 <= 36 picks 128. For n = 3, the tie 1 <= 1 picks 4.
    while (below * 2 < n)
        below *= 2;
    const int32_t above = below * 2;
    return above - n <= n - below ? above : below;
}

bool Texture::Load(const String& fileName) {
    ImageFile image;
    return image.Load(fileName) && Take(image);
}

bool Texture::LoadBytes(const String& name, const uint8_t* bytes, size_t size) {
    ImageFile image;
    return image.LoadBytes(name, bytes, size) && Take(image);
}

bool Texture::Take(ImageFile& image) {
    if (!IsPowerOfTwo(image.width) || !IsPowerOfTwo(image.height)) {
        if (!image.ResampleNearest(NearestTextureSize(image.width),
                                   NearestTextureSize(image.height)))
            return false;
    }
    if (!bitmap.CreateFromImage(0, 0, image, 0) || bitmap.buffer == nullptr)
        return false;
    // A texel size of zero stops the load before any row start is computed.
    const int32_t texelBytes = BytesPerPixel(false);
    if (texelBytes == 0)
        return false;
    width = bitmap.width;
    height = bitmap.height;
    const size_t pitch = static_cast<size_t>(texelBytes) * static_cast<size_t>(width);
    rows.resize(static_cast<size_t>(height));
    for (int32_t i = 0; i < height; ++i)
        rows[static_cast<size_t>(i)] = bitmap.buffer + pitch * static_cast<size_t>(i);
    return true;
}
