#include "display/Surface.h"
#include "image/Bitmap.h"
#include "image/ImageFile.h"
#include "sprite/Sprite.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

constexpr int32_t kFrameStep = 10;

// Room for `frames` frames: the next multiple of 10 above it (1-9 → 10, 10-19 → 20).
int64_t FrameCapacity(int64_t frames) {
    return frames / kFrameStep * kFrameStep + kFrameStep;
}

// Hands a frame's device surface to another record and leaves the old record
// empty, so releasing the old array releases nothing that moved.
void MoveSurface(Surface& from, Surface& to) {
    to.lockCount = from.lockCount;
    to.width = from.width;
    to.height = from.height;
    to.ddSurface = from.ddSurface;
    to.clipper = from.clipper;
    to.pitch = from.pitch;
    to.pixels = from.pixels;
    to.colorKey = from.colorKey;
    from.lockCount = from.width = from.height = from.pitch = from.colorKey = 0;
    from.ddSurface = nullptr;
    from.clipper = nullptr;
    from.pixels = nullptr;
}

// Fills `frame` from frame `imageFrame` of the image through the cell bitmap.
bool FillFrame(Surface& frame, Bitmap& cell, const ImageFile& image, int32_t imageFrame,
               int32_t srcX, int32_t srcY) {
    return cell.CopyFromImage(image, imageFrame, srcX, srcY) && cell.Draw(frame);
}

} // namespace

bool Sprite::ResizeFrames(int64_t capacity, int32_t keep) {
    if (capacity > kMaxFrames)
        return false;
    Surface* resized = new (std::nothrow) Surface[size_t(capacity)];
    if (!resized)
        return false;
    for (int32_t i = 0; i < keep && i < maxFrames && i < capacity; ++i)
        MoveSurface(frames[i], resized[i]);
    delete[] frames; // releases the frames that were not kept
    frames = resized;
    maxFrames = int32_t(capacity);
    return true;
}

bool Sprite::CreateFromImage(int32_t x0, int32_t y0, int32_t surfaceCaps, const ImageFile& image,
                             int32_t key) {
    Release();
    state = 0;
    attr = image.numFrames < 2 ? SPRITE_SINGLE_FRAME : SPRITE_MULTI_FRAME;
    x = x0;
    y = y0;
    dx = dy = 0;
    width = image.width;
    height = image.height;
    currFrame = numFrames = 0;
    currAnimation = animCounter = animIndex = animCounterMax = 0;
    // A negative key takes the image's transparent value (a GIF's transparent
    // index, 0 for other files, -1 for a GIF without one).
    colorKey = key >= 0 ? key : image.transparent;
    caps = surfaceCaps;
    // An image without frames holds no picture (never loaded, a failed load,
    // unloaded): nothing to make a sprite of, so the sprite is left empty and
    // the caller hears of it, as it would from Bitmap::CreateFromImage.
    if (image.numFrames < 1 || !ResizeFrames(FrameCapacity(image.numFrames), 0)) {
        Destroy();
        return false;
    }
    numFrames = image.numFrames;

    // A frame that cannot be made stays blank or absent; the others still load.
    Bitmap cell;
    cell.Create(0, 0, width, height);
    for (int32_t k = 0; k < numFrames; ++k) {
        frames[k].Create(width, height, uint32_t(caps), colorKey, false);
        FillFrame(frames[k], cell, image, k, 0, 0);
    }
    return true;
}

bool Sprite::ReloadFrames(const ImageFile& image, int32_t firstImageFrame,
                          int32_t firstSpriteFrame) {
    // Image frames from firstImageFrame on replace the sprite's frames from
    // firstSpriteFrame on; the frames before it stay. A gap after the frames
    // in use is refused, as LoadFrame refuses one.
    if (firstImageFrame < 0 || firstImageFrame >= image.numFrames || firstSpriteFrame < 0 ||
        firstSpriteFrame > numFrames)
        return false;
    int64_t total = int64_t(firstSpriteFrame) + (image.numFrames - firstImageFrame);
    if (!ResizeFrames(FrameCapacity(total), firstSpriteFrame))
        return false;
    numFrames = int32_t(total);

    Bitmap cell;
    cell.Create(0, 0, image.width, image.height);
    for (int32_t j = 0; firstSpriteFrame + j < numFrames; ++j) {
        Surface& frame = frames[firstSpriteFrame + j];
        frame.Create(width, height, uint32_t(caps), colorKey, false);
        FillFrame(frame, cell, image, firstImageFrame + j, 0, 0);
    }
    return true;
}

bool Sprite::LoadFrame(const ImageFile& image, int32_t index, int32_t imageFrame, int32_t srcX,
                       int32_t srcY) {
    if (index < 0 || index > numFrames)
        return false;
    if (index >= maxFrames && !ResizeFrames(int64_t(maxFrames) + kFrameStep, numFrames))
        return false;
    if (index == numFrames)
        ++numFrames; // appended
    if (!frames[index].Create(width, height, uint32_t(caps), colorKey, false))
        return false;
    Bitmap cell;
    cell.Create(0, 0, width, height);
    return FillFrame(frames[index], cell, image, imageFrame, srcX, srcY);
}
