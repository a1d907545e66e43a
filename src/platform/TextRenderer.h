#pragma once

#include <cstdint>

namespace platform {

// One rendered line of text as a coverage mask: non-zero bytes are ink.
struct TextMask {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    const uint8_t* pixels = nullptr;
};

// Renders text in DejaVu Sans Mono, found through fontconfig and opened on
// first use. Glyphs are drawn unsmoothed, so every ink pixel takes exactly
// the text colour.
class TextRenderer {
  public:
    // Renders `length` bytes of Latin-1 text (up to the first NUL); the mask
    // stays valid until the next call. False when no font can be opened.
    static bool Render(const char* text, int32_t length, TextMask& mask);
};

} // namespace platform
