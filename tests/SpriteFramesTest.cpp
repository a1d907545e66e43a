/*
 * Tests how Sprite takes its frames from an ImageFile, at 16 and 32 bits per pixel. Each test
 * loads the strip12.gif fixture twice: sheet stays uncut, and strip is cut into 12 frames of 4 ×
 * 4. ExpectCell recognises a frame by its cell colour and by the key pixel the fixture puts in
 * each cell. The tests cover CreateFromImage, LoadFrame and ReloadFrames, frame capacity in steps
 * of ten, and the refusal of indices outside the frames or the image.
 */
#include "SpriteFixtures.h"
#include "SurfacePixels.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "image/ImageFile.h"
#include "sprite/Sprite.h"

#include <gtest/gtest.h>

using sprite_fixtures::Colour;
using sprite_fixtures::Path;
using testing_pixels::ReadPixel;

namespace {

// strip12.gif: 12 cells of 4 x 4; cell k is colour 1 + k with a black
// (transparent) pixel at (k % 4, 0).
class SpriteFrames : public ::testing::TestWithParam<int32_t> {
  protected:
    void SetUp() override {
        // Colour() packs for the current format, so the depth is selected before anything is
        // loaded or compared.
        SelectPixelFormat(GetParam());
        ASSERT_TRUE(sheet.Load(Path("strip12.gif").c_str()));
        ASSERT_TRUE(strip.Load(Path("strip12.gif").c_str()));
        ASSERT_TRUE(strip.CutFrames(4, 4, 12, 12, true));
    }

    // Frame `index` of the sprite holds cell `cell` of the strip.
    void ExpectCell(Sprite& s, int32_t index, int32_t cell) {
        ASSERT_LT(index, s.numFrames);
        Surface& frame = s.frames[index];
        ASSERT_TRUE(frame.IsValid()) << index;
        // Row 1 holds only the cell colour, while (cell % 4, 0) is the cell's black key pixel;
        // both are read in frame coordinates.
        EXPECT_EQ(ReadPixel(frame, (cell + 1) % 4, 1), Colour(1 + cell)) << index;
        EXPECT_EQ(ReadPixel(frame, cell % 4, 0), 0u) << index;
    }

    ImageFile sheet; // uncut, 61 x 6
    ImageFile strip; // cut into 12 frames
};

TEST_P(SpriteFrames, FromAnImageTakesEveryFrameAndTheTransparentIndex) {
    Sprite s;
    // A key of −1 takes the image's transparent index, and 12 frames round the capacity up to 20.
    ASSERT_TRUE(s.CreateFromImage(7, 8, DDSCAPS_SYSTEMMEMORY, strip, -1));
    EXPECT_EQ(s.numFrames, 12);
    EXPECT_EQ(s.maxFrames, 20);
    EXPECT_EQ(s.attr, SPRITE_MULTI_FRAME);
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.colorKey, 0) << "the GIF's transparent index";
    for (int32_t k = 0; k < 12; ++k) {
        ExpectCell(s, k, k);
        EXPECT_EQ(s.frames[k].colorKey, 0);
    }
    Surface screen;
    ASSERT_TRUE(screen.Create(16, 16, DDSCAPS_SYSTEMMEMORY, -1, false));
    EXPECT_FALSE(s.Draw(screen)) << "not visible until the caller says so";

    // Drawn, the transparent pixel leaves the screen as it was.
    const uint32_t z = Colour(200);
    screen.Clear(z);
    s.attr |= SPRITE_VISIBLE;
    // Frame 5 holds cell 5, colour 6, with its key pixel at (1, 0). At position (7, 8), screen
    // pixel (9, 9) therefore becomes colour 6 and (8, 8) keeps z.
    s.currFrame = 5;
    ASSERT_TRUE(s.Draw(screen));
    EXPECT_EQ(ReadPixel(screen, 7 + 2, 8 + 1), Colour(6));
    EXPECT_EQ(ReadPixel(screen, 7 + 1, 8), z);

    Sprite single;
    // The uncut sheet gives a one-frame sprite with capacity 10 and the explicit key 3.
    ASSERT_TRUE(single.CreateFromImage(0, 0, 0, sheet, 3));
    EXPECT_EQ(single.attr, SPRITE_SINGLE_FRAME);
    EXPECT_EQ(single.maxFrames, 10);
    EXPECT_EQ(single.colorKey, 3);
}

TEST_P(SpriteFrames, AnImageWithoutFramesIsRefusedAndLeavesTheSpriteEmpty) {
    ImageFile never, failed, unloaded;
    EXPECT_FALSE(failed.Load(Path("no-such-sheet.gif").c_str()));
    ASSERT_TRUE(unloaded.Load(Path("strip12.gif").c_str()));
    unloaded.Unload();
    const struct {
        const char* what;
        const ImageFile& image;
    } cases[] = {{"never loaded", never}, {"failed load", failed}, {"unloaded", unloaded}};
    for (const auto& c : cases) {
        Sprite s;
        // The sprite is made valid and visible first, so the failing call has state it must clear.
        ASSERT_TRUE(s.CreateFromImage(3, 4, 0, strip, 5));
        s.attr |= SPRITE_VISIBLE;
        EXPECT_FALSE(s.CreateFromImage(7, 8, 0, c.image, -1)) << c.what;
        // Nothing half-made: the sprite is as a new one, and draws nothing.
        EXPECT_FALSE(s.IsValid()) << c.what;
        EXPECT_EQ(s.frames, nullptr) << c.what;
        const int32_t fields[] = {s.attr,      s.x,         s.y,        s.width, s.height,
                                  s.numFrames, s.maxFrames, s.colorKey, s.caps};
        for (int32_t field : fields)
            EXPECT_EQ(field, 0) << c.what;
        Surface screen;
        ASSERT_TRUE(screen.Create(16, 16, DDSCAPS_SYSTEMMEMORY, -1, false));
        EXPECT_FALSE(s.Draw(screen)) << c.what;
    }
}

TEST_P(SpriteFrames, LoadFrameReplacesOrAppendsAndGrowsByTen) {
    // The sprite starts with no frames and room for 10. LoadFrame takes the sprite index, then the
    // image frame, then a pixel offset into that frame.
    Sprite s(0, 0, 4, 4, 0, DDSCAPS_SYSTEMMEMORY, 0);
    for (int32_t k = 0; k < 10; ++k)
        ASSERT_TRUE(s.LoadFrame(strip, k, k, 0, 0)) << k;
    EXPECT_EQ(s.numFrames, 10);
    EXPECT_EQ(s.maxFrames, 10);

    // Appending at index 10 while all 10 slots are used grows the capacity to 20.
    ASSERT_TRUE(s.LoadFrame(strip, 10, 11, 0, 0)); // index = numFrames = maxFrames
    EXPECT_EQ(s.numFrames, 11);
    EXPECT_EQ(s.maxFrames, 20);
    for (int32_t k = 0; k < 10; ++k)
        ExpectCell(s, k, k); // the frames moved to the larger array intact
    ExpectCell(s, 10, 11);
    // An index beyond numFrames would leave a gap, so it is refused, and so is a negative index.
    EXPECT_FALSE(s.LoadFrame(strip, 12, 0, 0, 0)) << "numFrames + 1";
    EXPECT_FALSE(s.LoadFrame(strip, -1, 0, 0, 0));

    ASSERT_TRUE(s.LoadFrame(strip, 2, 7, 0, 0));
    EXPECT_EQ(s.numFrames, 11);
    ExpectCell(s, 2, 7);

    // A rectangle of an uncut sheet: (6, 1) is the top-left pixel of cell 1.
    ASSERT_TRUE(s.LoadFrame(sheet, 3, 0, 6, 1));
    ExpectCell(s, 3, 1);
    EXPECT_FALSE(s.LoadFrame(sheet, 3, 0, 58, 1)) << "past the sheet's right edge";
    EXPECT_FALSE(s.LoadFrame(strip, 3, 12, 0, 0)) << "no such image frame";
}

TEST_P(SpriteFrames, ReloadFramesNeverReachesOutsideTheFramesOrTheImage) {
    Sprite s;
    ASSERT_TRUE(s.CreateFromImage(0, 0, DDSCAPS_SYSTEMMEMORY, strip, -1));
    ImageFile five;
    ASSERT_TRUE(five.Load(Path("strip12.gif").c_str()));
    ASSERT_TRUE(five.CutFrames(4, 4, 5, 12, true));

    // Both offsets 0: every frame replaced, the array sized for them.
    ASSERT_TRUE(s.ReloadFrames(five, 0, 0));
    EXPECT_EQ(s.numFrames, 5);
    EXPECT_EQ(s.maxFrames, 10);
    for (int32_t k = 0; k < 5; ++k)
        ExpectCell(s, k, k);

    // Image frames 3 … 11 onto sprite frames 2 …: frames 0 and 1 stay.
    ASSERT_TRUE(s.ReloadFrames(strip, 3, 2));
    EXPECT_EQ(s.numFrames, 11);
    EXPECT_EQ(s.maxFrames, 20);
    ExpectCell(s, 1, 1);
    for (int32_t j = 0; j < 9; ++j)
        ExpectCell(s, 2 + j, 3 + j);

    EXPECT_FALSE(s.ReloadFrames(strip, 12, 0)) << "no such image frame";
    EXPECT_FALSE(s.ReloadFrames(strip, -1, 0));
    // Sprite index 12 lies past numFrames 11; every refused call here leaves the 11 frames in
    // place.
    EXPECT_FALSE(s.ReloadFrames(strip, 0, 12)) << "a gap after the frames in use";
    EXPECT_FALSE(s.ReloadFrames(strip, 0, -1));
    EXPECT_EQ(s.numFrames, 11);
}

INSTANTIATE_TEST_SUITE_P(Depths, SpriteFrames, ::testing::Values(16, 32));

} // namespace
