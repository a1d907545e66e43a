/*
 * Moves a sprite one step on the Display::width x Display::height screen and tests two sprites'
 * bounding boxes for overlap.
 */
#include "display/Display.h"
#include "sprite/Sprite.h"

void Sprite::Move() {
    const int32_t w = Display::width, h = Display::height;
    if (attr & SPRITE_BOUNCE) {
        // The reflected position is where the sprite would be had it bounced
        // off the edge during the step.
        if (x < -dx) {
            // Mirrors the step about 0: x 3 with dx -5 would reach -2, so x becomes 2 and dx 5.
            x = -dx - x;
            dx = -dx;
        } else if (w - dx < x + width) {
            // Mirrors the right-edge overshoot: w 800, width 50, x 745, dx 10 overshoots by 5, so
            // x stays 745 and dx becomes -10.
            x = 2 * w - dx - 2 * width - x;
            dx = -dx;
        } else {
            x += dx;
        }
        if (y < -dy) {
            y = -dy - y;
            dy = -dy;
        } else if (h - dy < y + height) {
            y = 2 * h - dy - 2 * height - y;
            dy = -dy;
        } else {
            y += dy;
        }
        return;
    }
    if (attr & SPRITE_WRAP) {
        if (x + width < -dx)
            x = w;
        // Followed by x += dx below: x 795, dx 10, width 50 ends at -40.
        if (x + dx >= w)
            x = -width;
        if (y + height < -dy)
            y = h;
        if (y + dy >= h)
            y = -height;
    }
    x += dx;
    y += dy;
}

bool Sprite::Collides(const Sprite& other) const {
    if (!IsValid() || !other.IsValid())
        return false;
    return x <= other.x + other.width && x + width > other.x && y <= other.y + other.height &&
           y + height > other.y;
}
