#include "core/String.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "platform/DeviceSurface.h"
#include "platform/TextRenderer.h"

#include <algorithm>
#include <cstring>

bool Surface::DrawText(const String& text, int32_t x, int32_t y, uint32_t color) {
    if (!ddSurface || !UnpackColor || !PackColor)
        return false;
    // The text renderer takes a colour of 8-bit components; the surface gets
    // it back in its own format, so a 5-6-5 blue 0x001F is drawn as 0x001F.
    int32_t r = 0, g = 0, b = 0;
    UnpackColor(color, r, g, b);
    uint32_t ink = PackColor(r & 0xFF, g & 0xFF, b & 0xFF);

    platform::TextMask mask;
    if (!platform::TextRenderer::Render(text.CStr(), text.Length(), mask))
        return false;
    // Like a drawing context, text is refused while the surface is locked.
    uint8_t* base = nullptr;
    int32_t rowPitch = 0;
    if (!ddSurface->Lock(base, rowPitch))
        return false;
    const int32_t bytes = ddSurface->bytesPerPixel;
    // Only the part of the text that lies on the surface is drawn; the
    // background between glyphs is left as it was.
    const int64_t left = std::max<int64_t>(0, x), top = std::max<int64_t>(0, y);
    const int64_t right = std::min<int64_t>(int64_t(x) + mask.width, ddSurface->width);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + mask.height, ddSurface->height);
    for (int64_t py = top; py < bottom; ++py) {
        const uint8_t* coverage = mask.pixels + (py - y) * mask.pitch;
        uint8_t* row = base + py * rowPitch;
        for (int64_t px = left; px < right; ++px)
            if (coverage[px - x])
                std::memcpy(row + px * bytes, &ink, size_t(bytes)); // little-endian
    }
    ddSurface->Unlock();
    return true;
}
