/*
 * Animates a field of coin sprites, boxes colliding pairs, draws one coin stretched to several
 * sizes and writes text with a bitmap font. SetUp loads the font and the coin sheet and, only if
 * the sheet cuts into eight 32 x 32 frames, gives every coin its place, motion and two spin
 * sequences from a fixed-seed generator, so each run is identical. Each Draw moves, animates and
 * draws the usable coins, then boxes collisions, draws the showcase row and the text, and counts
 * the frame. The frame counter starts at 0 in SetUp, and Draw increments it last.
 */
#include "scenes/SpriteDemo.h"

#include "core/String.h"
#include "display/Display.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "image/ImageFile.h"
#include "sprite/BitmapFont.h"
#include "sprite/Sprite.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int32_t kCoins = SpriteDemo::COINS;
constexpr int32_t kCoinSize = 32;
constexpr int32_t kCoinFrames = 8;
constexpr int32_t kFrameTicks = 3; // demo frames per animation frame
constexpr int32_t kFontWidth = 8, kFontHeight = 16;
constexpr int32_t kSpin = 0, kSpinBack = 1; // animation sequences
// Sizes of the row of stretched coins under the title.
constexpr int32_t kShowcase[] = {16, 24, 48, 64, 96};

// A small fixed generator, so every run (and the reference frame of the
// tests) sees the same coins.
class Lcg {
  public:
    // Returns a value in 0 to below - 1; below must be positive.
    int32_t Next(int32_t below) {
        state_ = state_ * 1103515245u + 12345u;
        return int32_t((state_ >> 16) % uint32_t(below));
    }

  private:
    uint32_t state_ = 2026;
};

// One step of a coin's animation through its current sequence.
void Animate(Sprite& coin) {
    // The counter runs to animCounterMax before the index moves on; with kFrameTicks at 3, each
    // picture stays for three calls, and the index wraps after the last of the sequence.
    const int32_t length = coin.animLengths[coin.currAnimation];
    if (++coin.animCounter >= coin.animCounterMax) {
        coin.animCounter = 0;
        coin.animIndex = (coin.animIndex + 1) % length;
    }
    coin.currFrame = coin.animations[coin.currAnimation][coin.animIndex];
}

void SetUpCoins(SpriteDemo& demo, const ImageFile& sheet) {
    // Two sequences over the same eight frames: 0 to 7 and 7 to 0.
    int32_t spin[kCoinFrames], spinBack[kCoinFrames];
    for (int32_t i = 0; i < kCoinFrames; ++i) {
        spin[i] = i;
        spinBack[i] = kCoinFrames - 1 - i;
    }
    Lcg random;
    for (int32_t i = 0; i < kCoins; ++i) {
        Sprite& coin = demo.coins[i];
        // Positions keep a whole coin on screen: with an 800-pixel width, x falls in 0 to 767.
        coin.CreateFromImage(random.Next(Display::width - kCoinSize),
                             random.Next(Display::height - kCoinSize), DDSCAPS_SYSTEMMEMORY, sheet,
                             -1);
        coin.SetAnimation(kSpin, kCoinFrames, spin);
        coin.SetAnimation(kSpinBack, kCoinFrames, spinBack);
        // Odd-numbered coins bounce and even ones wrap.
        coin.attr |= SPRITE_VISIBLE | (i % 2 ? SPRITE_BOUNCE : SPRITE_WRAP);
        // dx lies in -4 to 4 and dy in -3 to 3; a coin that would stand still gets dx = 2.
        coin.dx = random.Next(9) - 4;
        coin.dy = random.Next(7) - 3;
        if (coin.dx == 0 && coin.dy == 0)
            coin.dx = 2;
        // Every third coin, starting with the first, spins backwards.
        coin.currAnimation = i % 3 == 0 ? kSpinBack : kSpin;
        // A random starting frame keeps the coins out of step.
        coin.animIndex = random.Next(kCoinFrames);
        coin.animCounterMax = kFrameTicks;
    }
    demo.showcase.CreateFromImage(0, 0, DDSCAPS_SYSTEMMEMORY, sheet, -1);
    demo.showcase.SetAnimation(kSpin, kCoinFrames, spin);
    demo.showcase.attr |= SPRITE_VISIBLE;
    demo.showcase.animCounterMax = kFrameTicks;
}

void Box(Surface& screen, const Sprite& s, uint32_t color) {
    // Edges are inclusive: x = 10 with width 32 gives right = 41.
    int32_t right = s.x + s.width - 1, bottom = s.y + s.height - 1;
    screen.DrawLine(s.x, s.y, right, s.y, color, true);
    screen.DrawLine(right, s.y, right, bottom, color, true);
    screen.DrawLine(right, bottom, s.x, bottom, color, true);
    screen.DrawLine(s.x, bottom, s.x, s.y, color, true);
}

// Boxes both sprites of every colliding pair; returns the number of pairs.
int32_t MarkCollisions(SpriteDemo& demo, Surface& screen) {
    const uint32_t red = PackColor(255, 40, 40);
    int32_t pairs = 0;
    for (int32_t i = 0; i < kCoins; ++i)
        for (int32_t j = i + 1; j < kCoins; ++j)
            if (demo.coins[i].Collides(demo.coins[j]) || demo.coins[j].Collides(demo.coins[i])) {
                Box(screen, demo.coins[i], red);
                Box(screen, demo.coins[j], red);
                ++pairs;
            }
    return pairs;
}

void DrawShowcase(SpriteDemo& demo, Surface& screen) {
    Sprite& coin = demo.showcase;
    // The same guard as in Draw: without at least eight frames the sequences would name frames the
    // sprite lacks.
    if (!coin.IsValid() || coin.numFrames < kCoinFrames)
        return;
    Animate(coin);
    coin.x = 420;
    for (int32_t size : kShowcase) {
        // Each size is centred on y = 70; x steps by size plus 12, giving 420, 448, 484, 544 and
        // 620, so the row ends at 716.
        coin.y = 70 - size / 2;
        coin.DrawScaled(screen, size, size);
        coin.x += size + 12;
    }
}

void DrawText(SpriteDemo& demo, Surface& screen, int32_t pairs) {
    demo.font.DrawTextScaled("SPRITES", screen, 16, 16, 3.0f, 3.0f);
    demo.font.DrawText("Half the coins bounce off the edges, half wrap around;\r"
                       "red boxes mark colliding pairs.",
                       screen, 16, 72);
    char status[64];
    // snprintf truncates at 63 characters instead of overflowing.
    std::snprintf(status, sizeof status, "frame %d  colliding pairs %d", int(demo.frame),
                  int(pairs));
    demo.font.DrawTextScaled(status, screen, 16, Display::height - 40, 1.5f, 1.5f);
}

} // namespace

void SpriteDemo::SetUp(App&) {
    frame = 0;
    font.Load("font.gif", kFontWidth, kFontHeight);
    ImageFile sheet;
    // Both the load and the cut into eight 32 x 32 frames must succeed; otherwise every coin is
    // destroyed, and Draw then skips each one.
    if (sheet.Load("coin.gif") &&
        sheet.CutFrames(kCoinSize, kCoinSize, kCoinFrames, kCoinFrames, true))
        SetUpCoins(*this, sheet);
    else
        for (Sprite& coin : coins)
            coin.Destroy();
}

void SpriteDemo::Draw(App&) {
    Surface& screen = Display::backBuffer;
    for (Sprite& coin : coins) {
        // Invalid or short coins are neither moved nor animated nor drawn.
        if (!coin.IsValid() || coin.numFrames < kCoinFrames)
            continue;
        coin.Move();
        Animate(coin);
        coin.Draw(screen);
    }
    // Boxes are drawn after every coin so they show on top.
    int32_t pairs = MarkCollisions(*this, screen);
    DrawShowcase(*this, screen);
    DrawText(*this, screen, pairs);
    ++frame;
}
