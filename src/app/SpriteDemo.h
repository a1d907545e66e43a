#pragma once

class App;

// The 2D demo behind --scene sprites: a few dozen spinning coins bouncing off
// or wrapping around the 800 x 600 screen, colliding pairs boxed in red, a row
// of coins drawn stretched, and text from the bitmap font, plain and scaled.
// It reads "coin.gif" and "font.gif" from the current folder (assets/); with a
// file missing it draws what it has. Every run moves the same way, so a given
// frame always looks the same.
void SetUpSpriteDemo(App& app);
void DrawSpriteDemo(App& app);
