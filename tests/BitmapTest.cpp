/*
 * Exercises Bitmap, a block of screen-format pixels that is either filled from an ImageFile frame
 * or created with only a size, through creation, copying, drawing, scrolling and teardown. Each
 * test first fixes the screen depth with ScreenDepth, because the bitmap converts pixels to that
 * format when it is filled, and Draw later refuses pixels that no longer match it. In images made
 * by MakeImage each byte holds its own offset, so expected pixels can be worked out from their
 * positions. DrawFixture overwrites a 16 x 2 bitmap with numbered words and reads single pixels
 * back from a small surface.
 */
#include "ImageTestSupport.h"

#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "image/Bitmap.h"
#include "image/ImageFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

using namespace imagetest;

// Copies the bitmap's whole pixel block, numBytes long, so tests can compare it with vector
// equality.
std::vector<uint8_t> Pixels(const Bitmap& bitmap) {
    return std::vector<uint8_t>(bitmap.buffer, bitmap.buffer + bitmap.numBytes);
}

// One image pixel converted to the screen format, by image format and depth.
TEST(Bitmap, CreateFromImageConvertsToTheScreenFormat) {
    // Each case loads a 1 x 1 image of imageBits holding source at the given depth, and screen is
    // the little-endian result. For the palette on 5-6-5 case, red 10, green 245 and blue 5 shift
    // down to 1, 61 and 0, giving 0x0FA0, which is stored as A0 0F. The 24-bit source bytes come
    // blue first, so FF 00 00 is blue and becomes 0x001F on 5-6-5.
    struct Case {
        const char* what;
        int depth;
        int imageBits;
        std::vector<uint8_t> source; // one stored pixel
        std::vector<uint8_t> screen; // the bitmap's pixel
    } cases[] = {
        {"24-bit blue on 5-6-5", 16, 24, {0xFF, 0x00, 0x00}, {0x1F, 0x00}},
        {"24-bit red on 5-6-5", 16, 24, {0x00, 0x00, 0xFF}, {0x00, 0xF8}},
        {"24-bit red on 5-5-5", 15, 24, {0x00, 0x00, 0xFF}, {0x00, 0x7C}},
        {"24-bit on 24", 24, 24, {1, 2, 3}, {1, 2, 3}},
        {"24-bit on 32", 32, 24, {1, 2, 3}, {1, 2, 3, 0}},
        // Palette entry 10: red 10, green 245, blue 5.
        {"palette on 32", 32, 8, {10}, {5, 245, 10, 0}},
        {"palette on 24", 24, 8, {10}, {5, 245, 10}},
        {"palette on 5-6-5", 16, 8, {10}, {0xA0, 0x0F}}, // (1 << 11) | (61 << 5) | 0
        {"16-bit words unchanged", 16, 16, {0x34, 0x12}, {0x34, 0x12}},
        {"16-bit words on 32", 32, 16, {0x1F, 0xF8}, {0xF8, 0, 0xF8, 0}},
    };
    for (const Case& c : cases) {
        ScreenDepth screen(c.depth);
        ImageFile image;
        MakeImage(image, 1, 1, c.imageBits);
        std::memcpy(image.data, c.source.data(), c.source.size());
        // The constructor places the bitmap at (3, 4) and fills it from frame 0, so the position
        // must survive the conversion.
        Bitmap bitmap(3, 4, image, 0);
        EXPECT_EQ(bitmap.state, 0x81u) << c.what;
        EXPECT_EQ(bitmap.x, 3);
        EXPECT_EQ(bitmap.y, 4);
        EXPECT_EQ(Pixels(bitmap), c.screen) << c.what;
    }
}

TEST(Bitmap, FramesOutOfRangeFailButKeepTheSize) {
    ScreenDepth screen(32);
    ImageFile image;
    MakeImage(image, 8, 4, 24);
    ASSERT_TRUE(image.CutFrames(4, 4, 2, 2, false));
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.CreateFromImage(0, 0, image, 1));
    // Byte 12 is the first byte of pixel 4 of row 0 at three bytes per pixel, and the 24-to-32
    // conversion keeps the colour bytes first, as the 24-bit on 32 case shows.
    EXPECT_EQ(bitmap.buffer[0], 12) << "frame 1 starts at sheet column 4";
    // Frame 2 is past the last of the two frames, -1 is negative and INT_MAX is the extreme index.
    // Each refusal must leave the bitmap created, at its previous 4 x 4 size, with no buffer.
    for (int frame : {2, -1, INT_MAX}) {
        EXPECT_FALSE(bitmap.CreateFromImage(1, 2, image, frame)) << frame;
        EXPECT_EQ(bitmap.state, Bitmap::BITMAP_CREATED);
        EXPECT_EQ(bitmap.width, 4);
        EXPECT_EQ(bitmap.height, 4);
        EXPECT_EQ(bitmap.buffer, nullptr);
    }
    // An image whose load failed has no frames at all, so even frame 0 must be refused.
    ImageFile failed;
    EXPECT_FALSE(failed.Load(TARNWICK_TEST_DATA "/images/missing.bmp"));
    EXPECT_FALSE(bitmap.CreateFromImage(0, 0, failed, 0)) << "a failed load has no frames";
}

TEST(Bitmap, CopyFromImageStaysInsideTheFrame) {
    ScreenDepth screen(24);
    ImageFile image;
    MakeImage(image, 5, 4, 24);
    // Each case copies a width x height block at (srcX, srcY) from frame 0 of the 5 x 4 image, and
    // inside says whether the block lies wholly in the frame. {2, 2, 3, 2} ends exactly at column
    // 5 and row 4, so it fits, while one more column or row leaves the frame. INT_MAX checks that
    // srcX + width cannot wrap round into range, and a zero width is refused.
    struct Case {
        int width, height, srcX, srcY;
        bool inside;
    } cases[] = {
        {5, 4, 0, 0, true},        {6, 4, 0, 0, false}, {5, 5, 0, 0, false},  {2, 2, 3, 2, true},
        {2, 2, 4, 2, false},       {2, 2, 3, 3, false}, {1, 1, -1, 0, false}, {1, 1, 0, -1, false},
        {2, 2, INT_MAX, 0, false}, {0, 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(7, 8, c.width, c.height);
        EXPECT_EQ(bitmap.CopyFromImage(image, 0, c.srcX, c.srcY), c.inside)
            << c.width << "x" << c.height << " at " << c.srcX << "," << c.srcY;
        // A refused copy leaves the bitmap as created, with state 0x01, while a successful copy
        // sets 0x81, as a fill does.
        EXPECT_EQ(bitmap.state, c.inside ? 0x81u : 0x01u);
        EXPECT_EQ(bitmap.x, 7);
    }
    Bitmap part(0, 0, 2, 2);
    ASSERT_TRUE(part.CopyFromImage(image, 0, 3, 2));
    // Rows 2 and 3, columns 3 and 4, three bytes each.
    std::vector<uint8_t> expected;
    // Every byte equals its offset in the image: pixel (3, r) starts at (r * 5 + 3) * 3, and the
    // six bytes of the two-pixel row follow it.
    for (int r = 2; r < 4; ++r)
        for (int b = 0; b < 6; ++b)
            expected.push_back(uint8_t((r * 5 + 3) * 3 + b));
    EXPECT_EQ(Pixels(part), expected);

    // A default-constructed bitmap has no size to copy into, so the copy fails and its state stays
    // 0.
    Bitmap never;
    EXPECT_FALSE(never.CopyFromImage(image, 0, 0, 0));
    EXPECT_EQ(never.state, 0u);
}

// A 16 x 2 bitmap at 32 bits whose pixel (x, y) is the word 100 * y + x.
struct DrawFixture {
    ScreenDepth screen{32};
    ImageFile image;
    Bitmap bitmap;
    Surface surface;

    // At 32 bits each pixel is 4 bytes, so word i sits at byte 4 * i, in row i / 16 and column i %
    // 16. The 12 x 3 surface is narrower than the bitmap, and it is cleared to 0xEEEEEE so
    // untouched pixels can be recognised.
    DrawFixture() {
        MakeImage(image, 16, 2, 24);
        bitmap.CreateFromImage(0, 0, image, 0);
        for (int i = 0; i < 32; ++i) {
            uint32_t value = uint32_t(100 * (i / 16) + i % 16);
            std::memcpy(bitmap.buffer + 4 * i, &value, 4);
        }
        surface.Create(12, 3, DDSCAPS_SYSTEMMEMORY, -1, false);
        surface.Clear(0xEEEEEE);
    }
    // Steps rows by pitch rather than by width, since surface rows may be padded, and unlocks
    // before returning so that lockCount stays balanced.
    uint32_t At(int x, int y) {
        surface.Lock();
        uint32_t value;
        std::memcpy(&value, surface.pixels + y * surface.pitch + 4 * x, 4);
        surface.Unlock();
        return value;
    }
};

TEST(Bitmap, DrawClipsToTheSurface) {
    DrawFixture f;
    // At x = -10 the first 10 columns fall off the left edge, and y = 1 leaves surface row 0
    // untouched while bitmap row 1 lands on surface row 2.
    f.bitmap.x = -10;
    f.bitmap.y = 1;
    ASSERT_TRUE(f.bitmap.Draw(f.surface));
    // Columns 10 to 15 of row 0 land in surface columns 0 to 5 of row 1.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(f.At(x, 1), uint32_t(10 + x));
    EXPECT_EQ(f.At(6, 1), 0xEEEEEEu);
    EXPECT_EQ(f.At(0, 2), 100u + 10) << "row 1 of the bitmap";
    EXPECT_EQ(f.At(0, 0), 0xEEEEEEu);

    // Each position puts the bitmap wholly outside the 12 x 3 surface: x = 12 and y = 3 start just
    // past the right and bottom edges, x = -16 and y = -2 end just before the left and top edges,
    // and INT_MIN is the extreme.
    for (auto [x, y] : {std::pair{12, 0}, {0, 3}, {-16, 0}, {0, -2}, {INT_MIN, INT_MIN}}) {
        f.bitmap.x = x;
        f.bitmap.y = y;
        EXPECT_TRUE(f.bitmap.Draw(f.surface)) << "nothing to copy is no failure";
    }
    // Every Lock that Draw took, including on the calls where there was nothing to copy, must have
    // been paired with an Unlock.
    EXPECT_EQ(f.surface.lockCount, 0);
}

TEST(Bitmap, DrawNeedsPixelsAndASurface) {
    DrawFixture f;
    // A bitmap that was only created with a size has no pixels to draw.
    Bitmap created(0, 0, 4, 4);
    EXPECT_FALSE(created.Draw(f.surface));
    Surface none;
    EXPECT_FALSE(f.bitmap.Draw(none));
    EXPECT_EQ(none.lockCount, 0);
    // After the format changes to 16 bits the bitmap still holds 32-bit pixels, so Draw refuses
    // them.
    SelectPixelFormat(16);
    EXPECT_FALSE(f.bitmap.Draw(f.surface)) << "pixels of another screen format are not copied";
}

TEST(Bitmap, ScrollWrapsAround) {
    DrawFixture f;
    std::vector<uint8_t> start = Pixels(f.bitmap);
    // Reads pixel (x, y) from the 16-wide, 4-byte buffer; it starts as 100 * y + x.
    auto word = [&](int x, int y) {
        uint32_t value;
        std::memcpy(&value, f.bitmap.buffer + 4 * (y * 16 + x), 4);
        return value;
    };
    ASSERT_TRUE(f.bitmap.Scroll(1, 0));
    EXPECT_EQ(word(0, 0), 15u) << "the last column comes first";
    EXPECT_EQ(word(1, 0), 0u);
    // (-1, -1) undoes the horizontal move and shifts the rows up by one, which with a height of 2
    // swaps them.
    ASSERT_TRUE(f.bitmap.Scroll(-1, -1));
    EXPECT_EQ(word(0, 0), 100u) << "the top row went to the bottom";
    EXPECT_EQ(word(0, 1), 0u);
    // Whole multiples of the size wrap to nothing, and INT_MIN is a multiple of both 16 and 2. The
    // -33 and 33 shifts cancel, and the row shifts -1, 2 and 1 add up to 2, so every pixel ends
    // where it started.
    ASSERT_TRUE(f.bitmap.Scroll(16, 2));
    ASSERT_TRUE(f.bitmap.Scroll(INT_MIN, INT_MIN)) << "multiples of the size change nothing";
    ASSERT_TRUE(f.bitmap.Scroll(-33, 0));
    ASSERT_TRUE(f.bitmap.Scroll(33, 1));
    EXPECT_EQ(Pixels(f.bitmap), start);
    // A bitmap without pixels cannot scroll.
    EXPECT_FALSE(Bitmap(0, 0, 2, 2).Scroll(1, 1));
}

TEST(Bitmap, CopiesAndDestroy) {
    DrawFixture f;
    // The copy must own a separate buffer with the same bytes, so that freeing one leaves the
    // other intact.
    Bitmap copy(f.bitmap);
    ASSERT_NE(copy.buffer, f.bitmap.buffer);
    EXPECT_EQ(Pixels(copy), Pixels(f.bitmap));
    EXPECT_EQ(copy.state, f.bitmap.state);
    Bitmap assigned;
    assigned = copy;
    EXPECT_EQ(Pixels(assigned), Pixels(f.bitmap));

    // Destroy succeeds only when there are pixels to free, and then resets state and size to zero.
    EXPECT_TRUE(copy.Destroy());
    EXPECT_EQ(copy.state, 0u);
    EXPECT_EQ(copy.width, 0);
    Bitmap created(1, 2, 3, 4);
    // A bitmap that was only created has nothing to destroy, so Destroy returns false and the
    // bitmap stays created.
    EXPECT_FALSE(created.Destroy());
    EXPECT_EQ(created.state, Bitmap::BITMAP_CREATED);
    // Create can be called again on an existing bitmap; it moves the bitmap and still leaves it
    // without pixels.
    EXPECT_TRUE(created.Create(5, 6, 7, 8));
    EXPECT_EQ(created.x, 5);
    EXPECT_FALSE(created.IsLoaded());
}

} // namespace
