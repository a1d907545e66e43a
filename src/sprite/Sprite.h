#pragma once

#include <cstdint>

class Surface;

// Sprite attribute flags (`Sprite::attr`).
constexpr int32_t SPRITE_SINGLE_FRAME = 0x01; // made from an image with one frame
constexpr int32_t SPRITE_MULTI_FRAME = 0x02;  // made from an image with several frames
constexpr int32_t SPRITE_ANIMATED = 0x04;     // animation tables allocated at creation
constexpr int32_t SPRITE_BOUNCE = 0x10;       // Move reflects at the screen edges
constexpr int32_t SPRITE_WRAP = 0x20;         // Move wraps around the screen edges
constexpr int32_t SPRITE_VISIBLE = 0x40;      // Draw and DrawScaled draw only when set

// A moving 2D object drawn by the blitter: position, velocity, a set of
// animation frames (one off-screen Surface each, with an optional colour key)
// and tables of animation sequences. Application code sets SPRITE_VISIBLE,
// currFrame, dx and dy directly.
class Sprite {
public:
    int32_t state = 0;
    int32_t attr = 0;
    int32_t x = 0, y = 0;
    int32_t dx = 0, dy = 0;
    int32_t width = 0, height = 0;
    int32_t currFrame = 0;
    int32_t numFrames = 0;
    // Playback words: zeroed on creation, left to the application.
    int32_t currAnimation = 0, animCounter = 0, animIndex = 0, animCounterMax = 0;
    int32_t colorKey = 0;           // given to every frame surface; negative: none
    int32_t caps = 0;               // capability flags for every frame surface
    int32_t** animations = nullptr; // numAnimations owned sequences (or null)
    int32_t* animLengths = nullptr;
    Surface* frames = nullptr; // maxFrames records; those past numFrames are empty
    int32_t numAnimations = 0;
    int32_t maxFrames = 0; // always a multiple of 10

    Sprite() = default;
    Sprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t attr, int32_t caps,
           int32_t colorKey);
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    // Releases everything, then sets up 10 empty frames (and 10 empty
    // animation slots with SPRITE_ANIMATED). False only when memory runs out.
    bool Create(int32_t x, int32_t y, int32_t width, int32_t height, int32_t attr, int32_t caps,
                int32_t colorKey);
    bool Destroy();

    // Stores a copy of `length` frame indices as sequence `index`, growing the
    // tables in steps of 10 as far as needed.
    bool SetAnimation(int32_t index, int32_t length, const int32_t* sequence);

    // Blits frame currFrame at (x, y); false when not visible or currFrame is
    // not a frame in use.
    bool Draw(Surface& surface);
    // The same, stretched to destWidth x destHeight.
    bool DrawScaled(Surface& surface, int32_t destWidth, int32_t destHeight);

    // One step by (dx, dy) on the Display::width x Display::height screen,
    // bouncing or wrapping as attr says (bounce wins when both are set).
    void Move();
    bool IsValid() const { return frames != nullptr && numFrames <= maxFrames; }
    // Bounding boxes overlap. Not symmetric at touching edges: a left (top)
    // edge lying on the other's right (bottom) edge counts, the reverse not.
    bool Collides(const Sprite& other) const;

private:
    void Release();
    // Frame currFrame when the sprite is visible and the frame is in use.
    Surface* DrawableFrame();
    bool Reset(int32_t x, int32_t y, int32_t width, int32_t height, int32_t attr, int32_t caps,
               int32_t colorKey);
};
