#pragma once

#include "core/String.h"

#include <cstdint>

class Surface;

// Text drawn from a picture of its characters: a sheet of 256 equal cells on a
// 16 x 16 grid in character-code order, with one-pixel lines around and between
// the cells. Each cell becomes a small surface with colour key 0, so black is
// transparent. A carriage return (13) starts a new line; every other code,
// line feed included, is drawn as its glyph.
class BitmapFont {
public:
    Surface* glyphs = nullptr; // numGlyphs surfaces, or null when nothing is loaded
    int32_t numGlyphs = 0;
    String fileName;

    BitmapFont() = default;
    BitmapFont(const BitmapFont& other);
    BitmapFont& operator=(const BitmapFont&) = delete;
    ~BitmapFont();

    bool Unload();
    bool IsLoaded() const { return glyphs != nullptr; }

    // Draws with the first cell's top-left corner at (x, y). False when
    // nothing is loaded.
    bool DrawText(const String& text, Surface& surface, int32_t x, int32_t y);
    // The same with every cell stretched to trunc(width x scaleX) by
    // trunc(height x scaleY) pixels, advancing by the stretched width.
    bool DrawTextScaled(const String& text, Surface& surface, int32_t x, int32_t y, float scaleX,
                        float scaleY);
    // Width of the widest line; 0 when nothing is loaded.
    int32_t TextWidth(const String& text) const;
    // Carriage returns x the height of glyph 0: from the top of the first line
    // to the top of the last. 0 when nothing is loaded.
    int32_t TextHeight(const String& text) const;

private:
    template <typename DrawGlyph>
    void Walk(const String& text, int32_t x, int32_t y, int64_t lineHeight, DrawGlyph draw);
};
