#include "sprite/BitmapFont.h"
#include "SurfacePixels.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <utility>
#include <vector>

using testing_pixels::ReadAll;

namespace {

constexpr int32_t kCell = 4; // every glyph 4 x 4 except 'A', which is 3 wide

// Glyph k is a solid block of its own colour, so a drawn text can be read
// back as "which glyph covers which pixel".
uint32_t GlyphColor(int32_t k) {
    return 0x010000u * uint32_t(k) + 0x0101;
}

void MakeBlockFont(BitmapFont& font) {
    font.glyphs = new Surface[256];
    font.numGlyphs = 256;
    for (int32_t k = 0; k < 256; ++k) {
        ASSERT_TRUE(font.glyphs[k].Create(k == 'A' ? 3 : kCell, kCell, 2048, 0, false));
        font.glyphs[k].Clear(GlyphColor(k));
    }
}

// The glyph code found at each pixel of the surface (-1: untouched).
std::map<std::pair<int32_t, int32_t>, int32_t> Coverage(Surface& s) {
    std::map<std::pair<int32_t, int32_t>, int32_t> covered;
    std::vector<uint32_t> all = ReadAll(s);
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            if (uint32_t v = all[size_t(y) * s.width + x])
                covered[{x, y}] = int32_t(v >> 16);
    return covered;
}

// Top-left corner of every block of glyph `code` that was drawn.
std::vector<std::pair<int32_t, int32_t>> Corners(Surface& s, int32_t code) {
    std::vector<std::pair<int32_t, int32_t>> corners;
    auto covered = Coverage(s);
    for (const auto& [at, k] : covered) {
        auto left = covered.find({at.first - 1, at.second});
        auto up = covered.find({at.first, at.second - 1});
        bool leftSame = left != covered.end() && left->second == k;
        bool upSame = up != covered.end() && up->second == k;
        if (k == code && !leftSame && !upSame)
            corners.push_back(at);
    }
    return corners;
}

class BitmapFontText : public ::testing::Test {
protected:
    void SetUp() override {
        SelectPixelFormat(32);
        MakeBlockFont(font);
        ASSERT_TRUE(screen.Create(64, 40, DDSCAPS_SYSTEMMEMORY, -1, false));
    }
    BitmapFont font;
    Surface screen;
};

using Corner = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(BitmapFontText, PlacesGlyphsAlongThePenAndStartsLinesAtCarriageReturns) {
    struct Case {
        const char* text;
        int32_t code;
        Corner corners;
    } cases[] = {
        {"AB", 'A', {{10, 20}}},    {"AB", 'B', {{13, 20}}}, // after A's own width of 3
        {"AB\rC", 'C', {{10, 24}}}, {"A\r\rC", 'C', {{10, 28}}},
        {"A\nB", '\n', {{13, 20}}},                 // a line feed is a glyph like any other
        {"\xC8", 200, {{10, 20}}},  {"A\r", 0, {}}, // the text ends there: glyph 0 is not drawn
    };
    for (const Case& c : cases) {
        screen.Clear(0);
        ASSERT_TRUE(font.DrawText(c.text, screen, 10, 20));
        EXPECT_EQ(Corners(screen, c.code), c.corners) << c.text;
    }
}

TEST_F(BitmapFontText, MeasuresTheWidestLineAndTheCarriageReturns) {
    struct Case {
        const char* text;
        int32_t width, height;
    } cases[] = {
        {"", 0, 0},         {"xy", 8, 0},
        {"xy\rzzw", 12, 4},                 // two characters, a return, three characters: 3w, h
        {"xyzw\rz", 16, 4}, {"Ax\r", 7, 4}, // a trailing return counts no glyph 0
        {"\r\r", 0, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.TextWidth(c.text), c.width) << c.text;
        EXPECT_EQ(font.TextHeight(c.text), c.height) << c.text;
    }
}

TEST_F(BitmapFontText, ScaledTextStretchesEveryCellAndItsAdvance) {
    ASSERT_TRUE(font.DrawTextScaled("xy\rz", screen, 1, 2, 2.0f, 2.0f));
    EXPECT_EQ(Corners(screen, 'x'), (Corner{{1, 2}}));
    EXPECT_EQ(Corners(screen, 'y'), (Corner{{9, 2}}));
    EXPECT_EQ(Corners(screen, 'z'), (Corner{{1, 10}}));
    auto covered = Coverage(screen);
    EXPECT_EQ(covered.size(), 3u * 8 * 8) << "each cell covers exactly 8 x 8";

    screen.Clear(0);
    ASSERT_TRUE(font.DrawTextScaled("xy", screen, 0, 0, 1.6f, 0.5f)); // trunc: 6 x 2
    EXPECT_EQ(Corners(screen, 'y'), (Corner{{6, 0}}));
    EXPECT_EQ(Coverage(screen).size(), 2u * 6 * 2);
}

TEST_F(BitmapFontText, ExtremePositionsAndFactorsDrawOnlyWhatLandsOnTheSurface) {
    const float factors[] = {0.0f, -2.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()};
    for (float f : factors) {
        screen.Clear(0);
        EXPECT_TRUE(font.DrawTextScaled("xyz\rxyz", screen, INT_MAX - 5, INT_MIN + 3, f, f));
        EXPECT_TRUE(font.DrawTextScaled("xyz\rxyz", screen, 0, 0, f, f));
    }
    screen.Clear(0);
    EXPECT_TRUE(font.DrawText("xyzxyzxyz\rxyz", screen, INT_MAX - 5, INT_MAX - 5));
    EXPECT_TRUE(Coverage(screen).empty());
}

TEST_F(BitmapFontText, CopiedFontDrawsTheSameAndUnloadEmptiesIt) {
    BitmapFont copy(font);
    ASSERT_TRUE(copy.IsLoaded());
    ASSERT_TRUE(font.Unload());
    EXPECT_FALSE(font.Unload());
    EXPECT_FALSE(font.DrawText("A", screen, 0, 0));
    EXPECT_EQ(font.TextWidth("AB"), 0);
    EXPECT_EQ(font.TextHeight("A\rB"), 0);

    ASSERT_TRUE(copy.DrawText("AB", screen, 0, 0));
    EXPECT_EQ(Corners(screen, 'B'), (Corner{{3, 0}}));
}

} // namespace
