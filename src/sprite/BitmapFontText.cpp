#include "display/Rect.h"
#include "display/Surface.h"
#include "sprite/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr char kCarriageReturn = 13;

// trunc(size x scale), kept far inside 64 bits whatever the factor (NaN gives 0),
// so pen arithmetic can neither overflow nor convert out of range.
int64_t Scaled(int32_t size, float scale) {
    double value = std::trunc(double(size) * double(scale));
    if (!(value == value))
        return 0;
    return int64_t(std::clamp(value, -1e12, 1e12));
}

bool FitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

} // namespace

// The pen runs in 64 bits; glyphs whose corner is outside the 32-bit range lie
// beyond every surface and are skipped. The text ends at its terminating zero,
// also right after a carriage return (no glyph 0 is drawn for it).
template <typename DrawGlyph>
void BitmapFont::Walk(const String& text, int32_t x, int32_t y, int64_t lineHeight,
                      DrawGlyph draw) {
    int64_t penX = x, penY = y;
    for (const char* c = text.CStr(); *c != '\0'; ++c) {
        if (*c == kCarriageReturn) {
            penX = x;
            penY += lineHeight;
            continue;
        }
        Surface& glyph = glyphs[static_cast<unsigned char>(*c) % numGlyphs];
        int64_t advance = draw(glyph, penX, penY);
        penX += advance;
    }
}

bool BitmapFont::DrawText(const String& text, Surface& surface, int32_t x, int32_t y) {
    if (!IsLoaded())
        return false;
    Walk(text, x, y, glyphs[0].height, [&](Surface& glyph, int64_t penX, int64_t penY) {
        if (FitsInt32(penX) && FitsInt32(penY))
            glyph.BlitTo(int32_t(penX), int32_t(penY), surface, 0);
        return int64_t(glyph.width);
    });
    return true;
}

bool BitmapFont::DrawTextScaled(const String& text, Surface& surface, int32_t x, int32_t y,
                                float scaleX, float scaleY) {
    if (!IsLoaded())
        return false;
    Walk(text, x, y, Scaled(glyphs[0].height, scaleY),
         [&](Surface& glyph, int64_t penX, int64_t penY) {
             int64_t w = Scaled(glyph.width, scaleX), h = Scaled(glyph.height, scaleY);
             // Device rectangles exclude right and bottom: the whole cell onto
             // exactly w x h pixels.
             if (FitsInt32(penX) && FitsInt32(penY) && FitsInt32(penX + w) && FitsInt32(penY + h))
                 glyph.BlitRect(
                     {0, 0, glyph.width, glyph.height},
                     {int32_t(penX), int32_t(penY), int32_t(penX + w), int32_t(penY + h)}, surface,
                     0);
             return w;
         });
    return true;
}

int32_t BitmapFont::TextWidth(const String& text) const {
    if (!IsLoaded())
        return 0;
    int64_t widest = 0, line = 0;
    for (const char* c = text.CStr(); *c != '\0'; ++c) {
        if (*c == kCarriageReturn) {
            widest = std::max(widest, line);
            line = 0;
        } else {
            line += glyphs[static_cast<unsigned char>(*c) % numGlyphs].width;
        }
    }
    widest = std::max(widest, line);
    return int32_t(std::min<int64_t>(widest, std::numeric_limits<int32_t>::max()));
}

int32_t BitmapFont::TextHeight(const String& text) const {
    if (!IsLoaded())
        return 0;
    int64_t returns = std::count(text.CStr(), text.CStr() + text.Length(), kCarriageReturn);
    return int32_t(
        std::min<int64_t>(returns * glyphs[0].height, std::numeric_limits<int32_t>::max()));
}
