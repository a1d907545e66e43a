// Sprites and bitmap-font text on an 800 x 600 frame, each next to memcpy of
// the same bytes: 1000 colour-keyed 32 x 32 sprites per frame, and 10,000
// characters of 8 x 16 text per frame.
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "platform/DeviceSurface.h"
#include "sprite/BitmapFont.h"
#include "sprite/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each benchmark picks a pixel format, 16 or 32 bits from the argument for sprites and always 32
// for text, and builds an 800 x 600 system-memory frame surface. It then times one frame per
// iteration, with ClobberMemory after each. The sprite pair puts 1000 copies of a 32 x 32 disc at
// the places Positions gives. The text pair places 10,000 characters from a 256-glyph checker
// font. Each memcpy twin moves the same rows into the same places through the device surfaces'
// memory, which sets the floor for the drawn version.
constexpr int32_t kWidth = 800, kHeight = 600;
constexpr int32_t kSprites = 1000, kSpriteSize = 32;
constexpr int32_t kGlyphWidth = 8, kGlyphHeight = 16;
// kBlocks below is 10000 / (100 * 25) = 4, and 25 lines of 16 pixels give 400 rows, which fit in
// the 600-row frame.
constexpr int32_t kCharacters = 10000, kLineLength = 100, kLinesPerBlock = 25;

// A disc on a transparent (0) background: about a fifth of the pixels are key.
void PaintDisc(Surface& s) {
    s.Lock();
    // For a 32-pixel sprite r is 16, so the corner pixel has cx = cy = -16 and 512 >= 256, which
    // makes it key.
    const int32_t b = BytesPerPixel(false), r = s.width / 2;
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x) {
            int32_t cx = x - r, cy = y - r;
            uint32_t color = cx * cx + cy * cy < r * r ? PackColor(230, 190, 40) : 0;
            // Only the first b bytes of the 32-bit colour are stored, so the same loop serves both
            // 16 and 32 bits.
            std::memcpy(s.pixels + int64_t(y) * s.pitch + x * b, &color, size_t(b));
        }
    s.Unlock();
}

// Sprite positions spread over the frame, all wholly on it.
std::vector<std::pair<int32_t, int32_t>> Positions() {
    std::vector<std::pair<int32_t, int32_t>> at;
    for (int32_t i = 0; i < kSprites; ++i)
        at.push_back({(i * 97) % (kWidth - kSpriteSize), (i * 61) % (kHeight - kSpriteSize)});
    return at;
}

void BM_ColorKeyedSprites(benchmark::State& state) {
    SelectPixelFormat(int32_t(state.range(0)));
    Surface frame;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    Sprite coin(0, 0, kSpriteSize, kSpriteSize, SPRITE_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0);
    coin.frames[0].Create(kSpriteSize, kSpriteSize, DDSCAPS_SYSTEMMEMORY, 0, false);
    PaintDisc(coin.frames[0]);
    // Only the first frame is created and painted, so the frame count is set to match.
    coin.numFrames = 1;
    const auto positions = Positions();
    for (auto _ : state) {
        for (const auto& [x, y] : positions) {
            coin.x = x;
            coin.y = y;
            coin.Draw(frame);
        }
        benchmark::ClobberMemory();
    }
    // The count takes each sprite's whole 32 x 32 area, key pixels included, so it equals the
    // memcpy twin's count.
    state.SetBytesProcessed(state.iterations() * kSprites * kSpriteSize * kSpriteSize *
                            BytesPerPixel(false));
}
BENCHMARK(BM_ColorKeyedSprites)->Arg(16)->Arg(32);

// The same rows copied with memcpy to the same places.
void BM_MemcpySprites(benchmark::State& state) {
    SelectPixelFormat(int32_t(state.range(0)));
    Surface frame, picture;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    picture.Create(kSpriteSize, kSpriteSize, DDSCAPS_SYSTEMMEMORY, 0, false);
    const int32_t b = BytesPerPixel(false);
    // The copies go straight to the device surfaces' memory at their pitches, with no Lock around
    // them.
    const platform::DeviceSurface& from = *picture.ddSurface;
    platform::DeviceSurface& to = *frame.ddSurface;
    const auto positions = Positions();
    for (auto _ : state) {
        for (const auto& [x, y] : positions)
            for (int32_t row = 0; row < kSpriteSize; ++row)
                std::memcpy(to.memory.get() + int64_t(y + row) * to.pitch + x * b,
                            from.memory.get() + int64_t(row) * from.pitch, size_t(kSpriteSize * b));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSprites * kSpriteSize * kSpriteSize * b);
}
BENCHMARK(BM_MemcpySprites)->Arg(16)->Arg(32);

// 256 glyphs of 8 x 16, each a checker of ink and transparent pixels.
void MakeFont(BitmapFont& font) {
    font.glyphs = new Surface[256];
    font.numGlyphs = 256;
    for (int32_t k = 0; k < 256; ++k) {
        Surface& glyph = font.glyphs[k];
        glyph.Create(kGlyphWidth, kGlyphHeight, 2048, 0, false);
        glyph.Lock();
        const int32_t b = BytesPerPixel(false);
        for (int32_t y = 0; y < kGlyphHeight; ++y)
            for (int32_t x = 0; x < kGlyphWidth; ++x) {
                // The parity of x + y + k flips between neighbouring glyphs, and half of each
                // glyph's 128 pixels are ink.
                uint32_t color = (x + y + k) % 2 ? PackColor(255, 255, 255) : 0;
                std::memcpy(glyph.pixels + int64_t(y) * glyph.pitch + x * b, &color, size_t(b));
            }
        glyph.Unlock();
    }
}

// One block of 25 lines of 100 characters: 800 x 400 pixels on the frame.
String TextBlock() {
    std::string text;
    for (int32_t line = 0; line < kLinesPerBlock; ++line) {
        for (int32_t i = 0; i < kLineLength; ++i)
            text += char(33 + (line * 7 + i) % 90);
        text += '\r';
    }
    return String(text.c_str());
}

void BM_BitmapFontText(benchmark::State& state) {
    SelectPixelFormat(32);
    Surface frame;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    BitmapFont font;
    MakeFont(font);
    const String block = TextBlock();
    constexpr int32_t kBlocks = kCharacters / (kLineLength * kLinesPerBlock);
    for (auto _ : state) {
        for (int32_t i = 0; i < kBlocks; ++i)
            font.DrawText(block, frame, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
    // Four bytes per pixel matches the 32-bit format chosen above.
    state.SetBytesProcessed(state.iterations() * kCharacters * kGlyphWidth * kGlyphHeight * 4);
}
BENCHMARK(BM_BitmapFontText);

// Each character's 16 rows of 32 bytes copied to its place with memcpy.
void BM_MemcpyText(benchmark::State& state) {
    SelectPixelFormat(32);
    Surface frame, glyph;
    frame.Create(kWidth, kHeight, DDSCAPS_SYSTEMMEMORY, -1, true);
    glyph.Create(kGlyphWidth, kGlyphHeight, 2048, 0, false);
    const platform::DeviceSurface& from = *glyph.ddSurface;
    platform::DeviceSurface& to = *frame.ddSurface;
    for (auto _ : state) {
        for (int32_t c = 0; c < kCharacters; ++c) {
            int32_t x = (c % kLineLength) * kGlyphWidth;
            // The line index wraps every 25 lines, so character 2601 goes to (8, 16), just as the
            // fourth block's second line does.
            int32_t y = (c / kLineLength % kLinesPerBlock) * kGlyphHeight;
            for (int32_t row = 0; row < kGlyphHeight; ++row)
                std::memcpy(to.memory.get() + int64_t(y + row) * to.pitch + x * 4,
                            from.memory.get() + int64_t(row) * from.pitch, kGlyphWidth * 4);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
    state.SetBytesProcessed(state.iterations() * kCharacters * kGlyphWidth * kGlyphHeight * 4);
}
BENCHMARK(BM_MemcpyText);

} // namespace
