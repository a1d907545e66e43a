#include "sprite/BitmapFont.h"

#include "display/Surface.h"
#include "image/Bitmap.h"
#include "image/ImageFile.h"

#include <cstddef>
#include <new>

namespace {
// Glyph surfaces live in system memory with black (0) as their colour key.
constexpr uint32_t kGlyphCaps = 2048;
constexpr int32_t kGlyphKey = 0;
// One cell per character code, 16 cells to a row of the sheet.
constexpr int32_t kCodes = 256;
constexpr int32_t kSheetColumns = 16;
} // namespace

BitmapFont::BitmapFont(const String& name, int32_t cellWidth, int32_t cellHeight) {
    Load(name, cellWidth, cellHeight);
}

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

bool BitmapFont::Load(const String& name, int32_t cellWidth, int32_t cellHeight) {
    delete[] glyphs;
    glyphs = nullptr;
    numGlyphs = 0;
    fileName = name;

    ImageFile sheet;
    if (cellWidth <= 0 || cellHeight <= 0 || !sheet.Load(name) ||
        !sheet.CutFrames(cellWidth, cellHeight, kCodes, kSheetColumns, true))
        return false;
    glyphs = new (std::nothrow) Surface[kCodes];
    if (!glyphs)
        return false;
    numGlyphs = kCodes;

    // A glyph that cannot be made draws nothing; the others still load.
    Bitmap cell;
    cell.Create(0, 0, cellWidth, cellHeight);
    for (int32_t k = 0; k < kCodes; ++k) {
        cell.CopyFromImage(sheet, k, 0, 0);
        if (glyphs[k].Create(cellWidth, cellHeight, kGlyphCaps, kGlyphKey, false))
            cell.Draw(glyphs[k]);
    }
    return true;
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
