/*
 * Turns rows of stored image pixels into screen pixels of the screen's byte width. The constructor
 * builds the palette table once. Convert then picks a path from the image's bits and the screen's
 * bytes: a straight copy when the layouts match, a table lookup for 8-bit indices, packing of
 * blue, green, red bytes, or unpacking of 16-bit words. Pixel widths outside these cases leave the
 * output untouched.
 */
#include "image/RowConverter.h"

#include "display/Display.h"
#include "display/PixelFormat.h"

#include <cstring>

namespace {

// Screen pixels looked up in a table of palette colours.
template <class Layout>
void LookUp(const uint32_t* colors, const uint8_t* from, uint8_t* to, int32_t count) {
    for (int32_t i = 0; i < count; ++i, to += Layout::kBytes)
        Layout::Store(to, typename Layout::Value(colors[from[i]]));
}

// 16-bit words unpacked into screen pixels of 3 or 4 bytes.
template <class Layout> void UnpackWords(const uint8_t* from, uint8_t* to, int32_t count) {
    for (int32_t i = 0; i < count; ++i, from += 2, to += Layout::kBytes) {
        int32_t r, g, b;
        UnpackColor16(platform::PixelStore16::Load(from), r, g, b);
        Layout::Store(to, Layout::Pack(r, g, b));
    }
}

} // namespace

RowConverter::RowConverter(int32_t bits, const uint8_t* palette, int32_t bytes)
    : imageBits(bits), screenBytes(bytes), is555(Display::pixelBits == 15), colors{} {
    // A null palette leaves every table entry 0, so 8-bit rows then convert to zero pixels.
    for (int i = 0; palette && i < 256; ++i) {
        const uint8_t* entry = palette + 4 * i;
        colors[i] = screenBytes == 2 ? PackColor16(entry[0], entry[1], entry[2])
                                     : PackRGB888(entry[0], entry[1], entry[2]);
    }
}

void RowConverter::Convert(const uint8_t* from, uint8_t* to, int32_t count) const {
    if ((imageBits == 16 && screenBytes == 2) || (imageBits == 24 && screenBytes == 3)) {
        std::memcpy(to, from, size_t(count) * size_t(screenBytes));
        return;
    }
    if (imageBits == 8) {
        if (screenBytes == 2)
            LookUp<platform::PixelStore16>(colors, from, to, count);
        else if (screenBytes == 3)
            LookUp<platform::PixelStore24>(colors, from, to, count);
        else
            LookUp<platform::PixelStore32>(colors, from, to, count);
        return;
    }
    if (imageBits == 24 && screenBytes == 2) {
        // 16-bit data follows the screen's own 16-bit layout.
        if (is555)
            PackTriples<Pixel555, 2, 1, 0>(from, to, size_t(count));
        else
            PackTriples<Pixel565, 2, 1, 0>(from, to, size_t(count));
        return;
    }
    // Reached only for screens of neither 2 nor 3 bytes, since both are handled above.
    if (imageBits == 24) { // onto 4-byte pixels: the fourth byte is 0
        PackTriples<Pixel8888, 2, 1, 0>(from, to, size_t(count));
        return;
    }
    // Two-byte screens were copied above; other image bit depths fall through and write nothing.
    if (imageBits == 16) { // onto 3- or 4-byte pixels
        if (screenBytes == 3)
            UnpackWords<Pixel888>(from, to, count);
        else
            UnpackWords<Pixel8888>(from, to, count);
    }
}
