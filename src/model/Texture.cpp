#include "model/Texture.h"

#include "display/PixelFormat.h"
#include "image/ImageFile.h"

bool Texture::Load(const String& fileName) {
    ImageFile image;
    if (!image.Load(fileName))
        return false;
    if (!bitmap.CreateFromImage(0, 0, image, 0) || bitmap.buffer == nullptr)
        return false;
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
