#include "display/Display.h"
#include "sprite/Sprite.h"

namespace {

// One axis of a bouncing step on a screen `limit` pixels long. The reflected
// position is where the sprite would be had it bounced off the edge during
// the step.
void BounceAxis(int32_t& position, int32_t& velocity, int32_t size, int32_t limit) {
    if (position < -velocity) {
        position = -velocity - position;
        velocity = -velocity;
    } else if (limit - velocity < position + size) {
        position = 2 * limit - velocity - 2 * size - position;
        velocity = -velocity;
    } else {
        position += velocity;
    }
}

// One axis of a wrapping step: a sprite wholly past one edge comes back in
// from the other.
void WrapAxis(int32_t& position, int32_t velocity, int32_t size, int32_t limit) {
    if (position + size < -velocity)
        position = limit;
    if (position + velocity >= limit)
        position = -size;
    position += velocity;
}

} // namespace

void Sprite::Move() {
    if (attr & SPRITE_BOUNCE) {
        BounceAxis(x, dx, width, Display::width);
        BounceAxis(y, dy, height, Display::height);
    } else if (attr & SPRITE_WRAP) {
        WrapAxis(x, dx, width, Display::width);
        WrapAxis(y, dy, height, Display::height);
    } else {
        x += dx;
        y += dy;
    }
}

bool Sprite::Collides(const Sprite& other) const {
    if (!IsValid() || !other.IsValid())
        return false;
    return x <= other.x + other.width && x + width > other.x && y <= other.y + other.height &&
           y + height > other.y;
}
