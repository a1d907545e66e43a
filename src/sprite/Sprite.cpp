/*
 * Builds, copies and frees sprites and draws their current frame. Reset releases whatever the
 * sprite owns, zeroes its words and allocates ten empty frame records, plus ten empty animation
 * slots with SPRITE_ANIMATED. The sprite owns its frame array, both animation tables and every
 * sequence in them; Release frees them all and nulls the pointers, so it can run again.
 */
#include "sprite/Sprite.h"

#include "display/Rect.h"
#include "display/Surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Starting size of the frame array and the animation tables, and the step SetAnimation grows the
// tables by.
constexpr int32_t kTableStep = 10;
// More animation slots than any sprite sheet could use: refused rather than
// allocated, so a stray index cannot ask for gigabytes.
constexpr int64_t kMaxAnimations = int64_t(1) << 16;

} // namespace

// An allocation failure leaves null tables here, which IsValid reports as false.
Sprite::Sprite(int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t flags, int32_t surfaceCaps,
               int32_t key) {
    Reset(x0, y0, w, h, flags, surfaceCaps, key);
}

Sprite::Sprite(const Sprite& other)
    : state(other.state), attr(other.attr), x(other.x), y(other.y), dx(other.dx), dy(other.dy),
      width(other.width), height(other.height), currFrame(other.currFrame),
      numFrames(other.numFrames), currAnimation(other.currAnimation),
      animCounter(other.animCounter), animIndex(other.animIndex),
      animCounterMax(other.animCounterMax), colorKey(other.colorKey), caps(other.caps) {
    if (other.numAnimations > 0) {
        // When either table fails, the copy keeps zero animation slots instead of sharing the
        // source's.
        animations = new (std::nothrow) int32_t*[size_t(other.numAnimations)]();
        animLengths = new (std::nothrow) int32_t[size_t(other.numAnimations)]();
        if (animations && animLengths) {
            numAnimations = other.numAnimations;
            for (int32_t i = 0; i < numAnimations; ++i)
                SetAnimation(i, other.animLengths[i], other.animations[i]);
        }
    }
    if (!other.frames)
        return;
    frames = new (std::nothrow) Surface[size_t(other.maxFrames)];
    if (!frames) {
        numFrames = 0;
        return;
    }
    maxFrames = other.maxFrames;
    // The bound on other.maxFrames keeps a numFrames above capacity from reading past either
    // array; a frame whose surface cannot be created stays an empty record.
    for (int32_t i = 0; i < numFrames && i < other.maxFrames; ++i) {
        Surface& from = other.frames[i];
        // Cleared to the key first, so the source's transparent pixels, which
        // the keyed blit skips, stay transparent in the copy.
        if (frames[i].Create(from.width, from.height, uint32_t(caps), from.colorKey, false)) {
            frames[i].Clear(uint32_t(colorKey));
            from.BlitTo(0, 0, frames[i], 0);
        }
    }
}

Sprite::~Sprite() {
    Release();
}

// numFrames is left alone here; Reset and Destroy zero it.
void Sprite::Release() {
    for (int32_t i = 0; i < numAnimations && animations; ++i)
        delete[] animations[i];
    delete[] animations;
    delete[] animLengths;
    delete[] frames; // each Surface releases its device surface
    animations = nullptr;
    animLengths = nullptr;
    frames = nullptr;
    numAnimations = 0;
    maxFrames = 0;
}

// False only when an allocation fails, after releasing what was half-made.
bool Sprite::Reset(int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t flags, int32_t surfaceCaps,
                   int32_t key) {
    Release();
    state = 0;
    attr = flags;
    x = x0;
    y = y0;
    dx = dy = 0;
    width = w;
    height = h;
    currFrame = numFrames = 0;
    currAnimation = animCounter = animIndex = animCounterMax = 0;
    colorKey = key;
    caps = surfaceCaps;
    if (attr & SPRITE_ANIMATED) {
        animations = new (std::nothrow) int32_t*[kTableStep]();
        animLengths = new (std::nothrow) int32_t[kTableStep]();
        if (!animations || !animLengths) {
            Release();
            return false;
        }
        numAnimations = kTableStep;
    }
    frames = new (std::nothrow) Surface[kTableStep];
    if (!frames) {
        Release();
        return false;
    }
    maxFrames = kTableStep;
    return true;
}

bool Sprite::Create(int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t flags,
                    int32_t surfaceCaps, int32_t key) {
    return Reset(x0, y0, w, h, flags, surfaceCaps, key);
}

// Allocates nothing, unlike Create: IsValid stays false until Create runs again.
bool Sprite::Destroy() {
    Release();
    state = attr = x = y = dx = dy = width = height = currFrame = numFrames = 0;
    currAnimation = animCounter = animIndex = animCounterMax = 0;
    colorKey = caps = 0;
    return true;
}

// A null sequence is allowed only with length 0, which empties the slot.
bool Sprite::SetAnimation(int32_t index, int32_t length, const int32_t* sequence) {
    if (index < 0 || length < 0 || (length > 0 && !sequence))
        return false;
    // Grows in whole steps of 10 until index fits: 10 slots and index 25 give 10 + (15 / 10 + 1) x
    // 10 = 30 slots. Computed in 64 bits so a huge index cannot overflow before the kMaxAnimations
    // check.
    if (index >= numAnimations) {
        int64_t count =
            numAnimations + (int64_t(index - numAnimations) / kTableStep + 1) * kTableStep;
        if (count > kMaxAnimations)
            return false;
        auto** grownSequences = new (std::nothrow) int32_t*[size_t(count)]();
        auto* grownLengths = new (std::nothrow) int32_t[size_t(count)]();
        if (!grownSequences || !grownLengths) {
            delete[] grownSequences;
            delete[] grownLengths;
            return false;
        }
        // Only the sequence pointers move; the old tables are then freed without touching the
        // sequences.
        std::copy_n(animations, numAnimations, grownSequences);
        std::copy_n(animLengths, numAnimations, grownLengths);
        delete[] animations;
        delete[] animLengths;
        animations = grownSequences;
        animLengths = grownLengths;
        numAnimations = int32_t(count);
    }
    // The old sequence goes only after the copy exists, so a failure here leaves the slot as it
    // was, though the tables may already have grown.
    int32_t* copy = nullptr;
    if (length > 0) {
        copy = new (std::nothrow) int32_t[size_t(length)];
        if (!copy)
            return false;
        std::memcpy(copy, sequence, size_t(length) * sizeof *copy);
    }
    delete[] animations[index];
    animations[index] = copy;
    animLengths[index] = length;
    return true;
}

Surface* Sprite::DrawableFrame() {
    // Bounded by both numFrames and maxFrames, since the application may set currFrame to
    // anything.
    bool inUse = frames && currFrame >= 0 && currFrame < numFrames && currFrame < maxFrames;
    return (attr & SPRITE_VISIBLE) && inUse ? &frames[currFrame] : nullptr;
}

bool Sprite::Draw(Surface& surface) {
    Surface* frame = DrawableFrame();
    return frame && frame->BlitTo(x, y, surface, 0);
}

bool Sprite::DrawScaled(Surface& surface, int32_t destWidth, int32_t destHeight) {
    Surface* frame = DrawableFrame();
    if (!frame)
        return false;
    // A corner so far out that the far edge leaves the 32-bit range puts the
    // picture beyond any surface: nothing shows.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // x = 2147483000 with destWidth 1000 gives 2147484000, past the int32 maximum: no blit, and
    // the result only reports whether both surfaces are valid.
    if (int64_t(x) + destWidth > kMax || int64_t(y) + destHeight > kMax)
        return frame->IsValid() && surface.IsValid();
    // Device rectangles exclude their right and bottom edges: the whole frame
    // onto exactly destWidth x destHeight pixels.
    return frame->BlitRect({0, 0, frame->width, frame->height},
                           {x, y, x + destWidth, y + destHeight}, surface, 0);
}
