// 2D on the engine: animated sprites cut from a sheet, moving and bouncing,
// and text in a bitmap font.
#include "RunExample.h"

class SpritesScene : public Scene {
  public:
    static constexpr int32_t kCoins = 6;
    static constexpr int32_t kCoinSize = 32, kCoinFrames = 8; // cells of coin.gif

    Sprite coins[kCoins];
    BitmapFont font;
    int32_t frame = 0;

    void SetUp(App&) override {
        font.Load("font.gif", 8, 16); // 16 x 16 cells of 8 x 16 pixels
        ImageFile sheet;
        // One row of 8 cells of 32 x 32 with one-pixel lines between them.
        if (!sheet.Load("coin.gif") ||
            !sheet.CutFrames(kCoinSize, kCoinSize, kCoinFrames, kCoinFrames, true))
            return;
        for (int32_t i = 0; i < kCoins; ++i) {
            Sprite& coin = coins[i];
            // Every frame of the sheet, transparent where the sheet is (index 0).
            coin.CreateFromImage(60 + 110 * i, 150 + 40 * i, DDSCAPS_SYSTEMMEMORY, sheet, -1);
            coin.attr |= SPRITE_VISIBLE | SPRITE_BOUNCE;
            coin.dx = 3 - i;
            coin.dy = 2 + i % 3;
        }
    }

    void Draw(App&) override {
        Surface& screen = Display::backBuffer;
        for (int32_t i = 0; i < kCoins; ++i) {
            Sprite& coin = coins[i];
            coin.Move();                                    // one step, bouncing at the edges
            coin.currFrame = (frame / 3 + i) % kCoinFrames; // turn the coin
            if (i % 2)
                coin.DrawScaled(screen, 64, 64); // stretched to twice the size
            else
                coin.Draw(screen);
        }
        font.DrawTextScaled("COINS", screen, 20, 20, 4.0f, 4.0f);
        font.DrawText("Sprites move, bounce and turn;\rthis text is a bitmap font.", screen, 20,
                      100);
        ++frame;
    }
};

int main(int argc, char** argv) {
    SpritesScene scene;
    return RunExample(scene, argc, argv);
}
