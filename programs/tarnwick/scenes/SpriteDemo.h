#pragma once

#include "app/Scene.h"
#include "sprite/BitmapFont.h"
#include "sprite/Sprite.h"

#include <cstdint>

// The 2D demo behind --scene sprites: a few dozen spinning coins bouncing off
// or wrapping around the 800 x 600 screen, colliding pairs boxed in red, a row
// of coins drawn stretched, and text from the bitmap font, plain and scaled.
// It reads "coin.gif" and "font.gif" from the current folder (assets/); with a
// file missing it draws what it has. Every run moves the same way, so a given
// frame always looks the same.
class SpriteDemo : public Scene {
  public:
    static constexpr int32_t COINS = 36;

    BitmapFont font;
    Sprite coins[COINS];
    Sprite showcase; // drawn stretched at several sizes
    int32_t frame = 0;

    void SetUp(App& app) override;
    void Draw(App& app) override;
};
