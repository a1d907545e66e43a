/*
 * Renders one line of text into a white mask with SDL_ttf, using a monospace font that fontconfig
 * locates. One FontState opens the font lazily on the first Render and tries only once. It keeps
 * the latest rendered surface alive, so the mask's pixels stay valid until the next Render. It
 * releases the font, SDL_ttf and fontconfig when the program exits.
 */
#include "platform/TextRenderer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

constexpr const char* kFontName = "DejaVu Sans Mono";
constexpr int kFontPixels = 14;
// Longer lines would not fit any screen; they are cut here, never overrun.
constexpr size_t kMaxLine = 511;

// Owns the font and the last rendered line; closes both at process exit.
class FontState {
  public:
    ~FontState() {
        Drop();
        if (font)
            TTF_CloseFont(font);
        if (started)
            TTF_Quit();
        // Frees fontconfig's configuration and caches, which it keeps until told.
        if (fontconfigStarted)
            FcFini();
    }

    TTF_Font* Font() {
        // tried stops a failed open from being repeated: after one failure Font keeps returning
        // null.
        if (!font && !tried) {
            tried = true;
            started = TTF_WasInit() || TTF_Init() == 0;
            if (started)
                font = Open();
        }
        return font;
    }

    // mask.pixels points into this surface, so the previous one is freed only when the next
    // replaces it.
    void Keep(SDL_Surface* surface) {
        Drop();
        last = surface;
    }

  private:
    TTF_Font* Open() {
        // Set before the later steps, so FcFini still runs when the match or the open fails.
        fontconfigStarted = FcInit();
        if (!fontconfigStarted)
            return nullptr;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontName));
        if (!pattern)
            return nullptr;
        // Substitution fills in the fields a bare family name leaves open; FcFontMatch then gives
        // the best available font, which need not be this family.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match)
            return nullptr;
        TTF_Font* opened = nullptr;
        FcChar8* file = nullptr;
        // The file string belongs to match, so the font is opened before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            opened = TTF_OpenFont(reinterpret_cast<const char*>(file), kFontPixels);
        FcPatternDestroy(match);
        return opened;
    }

    void Drop() {
        if (last)
            SDL_FreeSurface(last);
        last = nullptr;
    }

    TTF_Font* font = nullptr;
    SDL_Surface* last = nullptr;
    bool tried = false;
    bool started = false;
    bool fontconfigStarted = false;
};

FontState state;

} // namespace

bool TextRenderer::Render(const char* text, int32_t length, TextMask& mask) {
    // Cleared first so every failure, and an empty line, leaves an empty mask.
    mask = TextMask{};
    TTF_Font* font = state.Font();
    if (!font)
        return false;
    std::array<char, kMaxLine + 1> line{};
    // A null text or a length of zero or less gives 0 bytes. Longer text is cut: length 600 copies
    // 511 bytes, and the zero-filled buffer keeps line[511] as the terminator.
    size_t count = text ? std::min(size_t(std::max(length, 0)), kMaxLine) : 0;
    if (count > 0)
        std::memcpy(line.data(), text, count);
    // A line whose first byte is 0 counts as success with nothing drawn.
    if (line[0] == '\0')
        return true;
    // Solid rendering gives an 8-bit palettized surface, so the mask has one byte per pixel.
    SDL_Surface* surface = TTF_RenderText_Solid(font, line.data(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        return false;
    state.Keep(surface);
    mask.width = surface->w;
    mask.height = surface->h;
    mask.pitch = surface->pitch;
    mask.pixels = static_cast<const uint8_t*>(surface->pixels);
    return true;
}

} // namespace platform
