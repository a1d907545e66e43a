#include "sprite/BitmapFont.h"

#include "display/Surface.h"

#include <cstddef>
#include <new>

namespace {
// Glyph surfaces live in system memory with black (0) as their colour key.
constexpr uint32_t kGlyphCaps = 2048;
constexpr int32_t kGlyphKey = 0;
} // namespace

BitmapFont::BitmapFont(const BitmapFont& other) : fileName(other.fileName) {
    if (!other.glyphs)
        return;
    glyphs = new (std::nothrow) Surface[size_t(other.numGlyphs)];
    if (!glyphs)
        return;
    numGlyphs = other.numGlyphs;
    for (int32_t k = 0; k < numGlyphs; ++k) {
        Surface& from = other.glyphs[k];
        if (glyphs[k].Create(from.width, from.height, kGlyphCaps, kGlyphKey, false))
            from.BlitTo(0, 0, glyphs[k], 0);
    }
}

BitmapFont::~BitmapFont() {
    delete[] glyphs;
}

bool BitmapFont::Unload() {
    if (!glyphs)
        return false;
    delete[] glyphs; // each Surface releases its device surface
    glyphs = nullptr;
    numGlyphs = 0;
    fileName = String();
    return true;
}
