/*
 * Tests Sprite on its own: creation and destruction, Move, Collides, animation tables, drawing
 * with a colour key, scaled drawing and copying. Surfaces are made in system memory and inspected
 * with the testing_pixels helpers. Tests that draw select the pixel format first, so the packed
 * constants match what the surfaces hold. ScreenSize sets the display size that Move reads and
 * restores the old size when it goes out of scope.
 */
#include "sprite/Sprite.h"
#include "SurfacePixels.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"

#include <gtest/gtest.h>

#include <vector>

using testing_pixels::ReadAll;
using testing_pixels::ReadPixel;
using testing_pixels::WritePixel;

namespace {

// Move reads the screen size from the display state; every test sets it.
struct ScreenSize {
    ScreenSize(int32_t w, int32_t h) : oldWidth(Display::width), oldHeight(Display::height) {
        Display::width = w;
        Display::height = h;
    }
    ~ScreenSize() {
        Display::width = oldWidth;
        Display::height = oldHeight;
    }
    int32_t oldWidth, oldHeight;
};

TEST(Sprite, CreateSetsUpEmptyFramesAndOptionalAnimationTables) {
    Sprite plain(5, 6, 32, 16, SPRITE_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0);
    // Frame capacity starts at 10, and without SPRITE_ANIMATED there is no animation table.
    EXPECT_EQ(plain.maxFrames, 10);
    EXPECT_EQ(plain.numFrames, 0);
    EXPECT_EQ(plain.numAnimations, 0);
    EXPECT_EQ(plain.animations, nullptr);
    EXPECT_TRUE(plain.IsValid());

    Sprite animated;
    EXPECT_FALSE(animated.IsValid());
    ASSERT_TRUE(animated.Create(0, 0, 8, 8, SPRITE_ANIMATED, 0, -1));
    // SPRITE_ANIMATED brings a table of 10 sequences, each of length 0.
    EXPECT_EQ(animated.numAnimations, 10);
    ASSERT_NE(animated.animLengths, nullptr);
    EXPECT_EQ(animated.animLengths[9], 0);
    // Destroy returns the sprite to the empty state: invalid, with width 0.
    EXPECT_TRUE(animated.Destroy());
    EXPECT_FALSE(animated.IsValid());
    EXPECT_EQ(animated.width, 0);
}

TEST(Sprite, MoveBouncesWrapsOrSlides) {
    ScreenSize screen(800, 600);
    struct Case {
        const char* name;
        int32_t attr, x, y, dx, dy;
        int32_t xAfter, yAfter, dxAfter, dyAfter;
    } cases[] = {
        {"bounce off the right edge", SPRITE_BOUNCE, 790, 100, 5, 0, 741, 100, -5, 0},
        {"bounce off the left edge", SPRITE_BOUNCE, 3, 100, -5, 0, 2, 100, 5, 0},
        {"bounce off the top edge", SPRITE_BOUNCE, 100, 1, 0, -4, 100, 3, 0, 4},
        {"bounce off the bottom edge", SPRITE_BOUNCE, 100, 580, 0, 4, 100, 2 * 600 - 4 - 64 - 580,
         0, -4},
        {"bounce inside", SPRITE_BOUNCE, 100, 100, 3, -2, 103, 98, 3, -2},
        {"wrap past the right edge", SPRITE_WRAP, 799, 100, 2, 0, -32 + 2, 100, 2, 0},
        {"wrap past the left edge", SPRITE_WRAP, -33, 100, -2, 0, 798, 100, -2, 0},
        {"wrap past the bottom edge", SPRITE_WRAP, 10, 599, 0, 3, 10, -32 + 3, 0, 3},
        {"bounce wins over wrap", SPRITE_BOUNCE | SPRITE_WRAP, 790, 0, 5, 0, 741, 0, -5, 0},
        {"neither: slides off", 0, 799, 599, 2, 3, 801, 602, 2, 3},
    };
    // With a 32 × 32 sprite on 800 × 600, the bounce cases fit a reflection of the overshoot. 790
    // + 5 = 795 ends past 800 − 32, so x = 2 × 768 − 795 = 741 and dx turns to −5; at the left
    // edge −2 becomes 2. The wrap cases fit −32 + dx past the right or bottom edge, so 799 + 2
    // gives −30. Past the left edge they fit 800 + dx, so −33 − 2 gives 798.
    for (const Case& c : cases) {
        Sprite s(c.x, c.y, 32, 32, c.attr, 0, -1);
        s.dx = c.dx;
        s.dy = c.dy;
        s.Move();
        EXPECT_EQ(s.x, c.xAfter) << c.name;
        EXPECT_EQ(s.y, c.yAfter) << c.name;
        EXPECT_EQ(s.dx, c.dxAfter) << c.name;
        EXPECT_EQ(s.dy, c.dyAfter) << c.name;
    }
}

TEST(Sprite, CollisionIsAsymmetricAtTouchingEdges) {
    struct Case {
        int32_t ax, ay, bx, by;
        bool aHitsB, bHitsA;
    } cases[] = {
        {0, 0, 10, 0, false, true}, // b's left edge on a's right edge
        {0, 0, 0, 10, false, true}, // b's top edge on a's bottom edge
        {0, 0, 9, 9, true, true},   // one pixel of overlap
        {0, 0, 11, 0, false, false}, {0, 0, 5, 20, false, false},
    };
    for (const Case& c : cases) {
        Sprite a(c.ax, c.ay, 10, 10, 0, 0, -1), b(c.bx, c.by, 10, 10, 0, 0, -1);
        // A sprite whose left or top edge lies on the other's right or bottom edge hits it, but
        // not the other way round. One pixel of real overlap hits both ways.
        EXPECT_EQ(a.Collides(b), c.aHitsB) << c.bx << "," << c.by;
        EXPECT_EQ(b.Collides(a), c.bHitsA) << c.bx << "," << c.by;
    }
    Sprite a(0, 0, 10, 10, 0, 0, -1), empty;
    // An empty sprite collides with nothing, in either direction.
    EXPECT_FALSE(a.Collides(empty));
    EXPECT_FALSE(empty.Collides(a));
}

TEST(Sprite, SetAnimationGrowsTheTablesAsFarAsNeeded) {
    const int32_t walk[] = {0, 1, 2, 1}, jump[] = {5, 6};
    Sprite s(0, 0, 8, 8, SPRITE_ANIMATED, 0, -1);
    ASSERT_TRUE(s.SetAnimation(3, 4, walk));
    // Index 10 equals the table size, so the table grows to 20.
    ASSERT_TRUE(s.SetAnimation(10, 2, jump)); // index = numAnimations
    EXPECT_EQ(s.numAnimations, 20);
    // Index 47 needs 48 entries, which becomes the next multiple of 10, 50; slots never set stay
    // null.
    ASSERT_TRUE(s.SetAnimation(47, 2, jump)); // far beyond: grows in steps of 10
    EXPECT_EQ(s.numAnimations, 50);
    EXPECT_EQ(s.animLengths[3], 4);
    EXPECT_EQ(std::vector<int32_t>(s.animations[3], s.animations[3] + 4),
              std::vector<int32_t>(walk, walk + 4));
    EXPECT_EQ(s.animations[10][1], 6);
    EXPECT_EQ(s.animations[20], nullptr);
    // Replacing a sequence keeps only the new one.
    ASSERT_TRUE(s.SetAnimation(3, 2, jump));
    EXPECT_EQ(s.animLengths[3], 2);
    EXPECT_EQ(s.animations[3][0], 5);

    Sprite still(0, 0, 8, 8, 0, 0, -1);
    // A sprite without SPRITE_ANIMATED gets its 10-entry table on the first SetAnimation.
    ASSERT_TRUE(still.SetAnimation(0, 2, jump));
    EXPECT_EQ(still.numAnimations, 10);
    // A negative index, a negative length or a null sequence is refused.
    EXPECT_FALSE(still.SetAnimation(-1, 2, jump));
    EXPECT_FALSE(still.SetAnimation(1, -2, jump));
    EXPECT_FALSE(still.SetAnimation(1, 2, nullptr));
    EXPECT_FALSE(still.SetAnimation(2000000000, 2, jump)) << "refused, not allocated";
    EXPECT_EQ(still.numAnimations, 10);
}

// A visible two-frame sprite of 2 x 2 pixels: frame 0 is A with one key
// pixel, frame 1 is all B.
constexpr uint32_t A = 0x00C08040, B = 0x00204060, Z = 0x00101010;
// Builds the sprite at (1, 1) with key 0, creates both 2 × 2 frames by hand and sets numFrames
// itself, since Create leaves numFrames at 0.
void MakeTwoFrames(Sprite& s) {
    ASSERT_TRUE(s.Create(1, 1, 2, 2, SPRITE_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0));
    for (int32_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.frames[i].Create(2, 2, DDSCAPS_SYSTEMMEMORY, s.colorKey, false));
        s.frames[i].Clear(i == 0 ? A : B);
    }
    // Pixel (1, 1) of frame 0 becomes 0, the key, so it is the frame's one transparent pixel.
    WritePixel(s.frames[0], 1, 1, 0);
    s.numFrames = 2;
}

TEST(Sprite, DrawsTheCurrentFrameWithItsColourKey) {
    SelectPixelFormat(32);
    Sprite s;
    MakeTwoFrames(s);
    Surface screen;
    ASSERT_TRUE(screen.Create(4, 4, DDSCAPS_SYSTEMMEMORY, -1, false));
    screen.Clear(Z);
    // Frame 0 lands on screen pixels (1, 1) to (2, 2), and the key pixel at (2, 2) leaves Z in
    // place.
    ASSERT_TRUE(s.Draw(screen));
    EXPECT_EQ(ReadAll(screen), (std::vector<uint32_t>{Z, Z, Z, Z, //
                                                      Z, A, A, Z, //
                                                      Z, A, Z, Z, //
                                                      Z, Z, Z, Z}));
    s.currFrame = 1;
    ASSERT_TRUE(s.Draw(screen));
    EXPECT_EQ(ReadPixel(screen, 2, 2), B);

    // Frames outside 0 … numFrames − 1, or an invisible sprite, draw nothing.
    screen.Clear(Z);
    // currFrame −1, or any value from numFrames (2) up, is refused by both Draw and DrawScaled.
    for (int32_t frame : {-1, 2, 10, 1000}) {
        s.currFrame = frame;
        EXPECT_FALSE(s.Draw(screen)) << frame;
        EXPECT_FALSE(s.DrawScaled(screen, 4, 4)) << frame;
    }
    s.currFrame = 0;
    s.attr &= ~SPRITE_VISIBLE;
    EXPECT_FALSE(s.Draw(screen));
    EXPECT_FALSE(s.DrawScaled(screen, 4, 4));
    EXPECT_EQ(ReadAll(screen), std::vector<uint32_t>(16, Z));
}

TEST(Sprite, DrawScaledCoversExactlyTheAskedSize) {
    SelectPixelFormat(16);
    Sprite s;
    MakeTwoFrames(s);
    s.currFrame = 1;
    // At 16 bits the expected values are the low 16 bits of B and Z.
    const uint32_t b = B & 0xFFFF, z = Z & 0xFFFF;
    Surface screen;
    ASSERT_TRUE(screen.Create(5, 5, DDSCAPS_SYSTEMMEMORY, -1, false));
    screen.Clear(z);
    // Asked for 3 × 2, the 2 × 2 frame covers exactly columns 1 to 3 and rows 1 and 2, starting at
    // the sprite's position.
    ASSERT_TRUE(s.DrawScaled(screen, 3, 2));
    EXPECT_EQ(ReadAll(screen), (std::vector<uint32_t>{z, z, z, z, z, //
                                                      z, b, b, b, z, //
                                                      z, b, b, b, z, //
                                                      z, z, z, z, z, //
                                                      z, z, z, z, z}));
    // At the frame's own size it draws what Draw draws.
    Surface plain;
    ASSERT_TRUE(plain.Create(5, 5, DDSCAPS_SYSTEMMEMORY, -1, false));
    s.currFrame = 0;
    screen.Clear(z);
    plain.Clear(z);
    ASSERT_TRUE(s.DrawScaled(screen, 2, 2));
    ASSERT_TRUE(s.Draw(plain));
    EXPECT_EQ(ReadAll(screen), ReadAll(plain));
    // A width of zero is refused.
    EXPECT_FALSE(s.DrawScaled(screen, 0, 2));
}

TEST(Sprite, CopyDuplicatesFramesAndSequences) {
    SelectPixelFormat(32);
    Sprite original;
    MakeTwoFrames(original);
    const int32_t walk[] = {1, 0};
    ASSERT_TRUE(original.SetAnimation(2, 2, walk));
    // The copy owns its frames and sequences. After the original is cleared, edited and destroyed,
    // the copy still draws frame 0's A pixels and its key pixel, and keeps walk[0] = 1.
    Sprite copy(original);
    original.frames[0].Clear(B);
    original.animations[2][0] = 7;
    original.Destroy();

    EXPECT_EQ(copy.numFrames, 2);
    EXPECT_EQ(copy.maxFrames, 10);
    EXPECT_EQ(copy.animations[2][0], 1);
    Surface screen;
    ASSERT_TRUE(screen.Create(4, 4, DDSCAPS_SYSTEMMEMORY, -1, false));
    screen.Clear(Z);
    ASSERT_TRUE(copy.Draw(screen));
    EXPECT_EQ(ReadPixel(screen, 1, 1), A);
    EXPECT_EQ(ReadPixel(screen, 2, 2), Z) << "the key pixel stays transparent";
}

} // namespace
