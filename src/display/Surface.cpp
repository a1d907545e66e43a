/*
 * Manages a surface's device surface, optional clipper and lock count. Lock and Unlock nest by
 * counting, and only the outermost pair reaches the device. Create and Destroy release the device
 * objects and reset the fields.
 */
#include "display/Surface.h"

#include "display/PixelFormat.h"
#include "platform/DeviceSurface.h"

#include <new>

Surface::~Surface() {
    // A surface destroyed while still locked releases the device lock before its surface is
    // deleted.
    if (lockCount != 0 && ddSurface)
        ddSurface->Unlock();
    ReleaseDevice();
}

// Drops any device lock and forgets the pixel memory, but leaves lockCount to the caller to reset.
void Surface::UnlockDevice() {
    if (lockCount != 0 && ddSurface)
        ddSurface->Unlock();
    pixels = nullptr;
    pitch = 0;
}

void Surface::ReleaseDevice() {
    delete clipper;
    clipper = nullptr;
    delete ddSurface;
    ddSurface = nullptr;
}

bool Surface::Create(int32_t w, int32_t h, uint32_t /*caps*/, int32_t key, bool clipped) {
    UnlockDevice();
    ReleaseDevice();
    width = w;
    height = h;
    colorKey = key;
    lockCount = 0;

    ddSurface = platform::DeviceSurface::Create(w, h, BytesPerPixel(false));
    if (!ddSurface)
        return false;
    // A negative key, meaning no transparency, reaches the device as 0.
    ddSurface->SetColorKey(key >= 0 ? uint32_t(key) : 0u);
    if (!clipped)
        return true;

    // If the clipper cannot be had, the device surface is kept, so IsValid holds although Create
    // returned false.
    clipper = new (std::nothrow) platform::Clipper;
    if (!clipper)
        return false;
    // Right and bottom are exclusive, so the last column and row lie outside
    // the clip list, as the clip list was always set up.
    clipper->clip = {0, 0, w - 1, h - 1};
    ddSurface->Attach(clipper);
    return true;
}

bool Surface::Destroy() {
    UnlockDevice();
    // Without a device surface the call reports false but still clears the lock count.
    if (!ddSurface) {
        lockCount = 0;
        return false;
    }
    ReleaseDevice();
    lockCount = width = height = pitch = colorKey = 0;
    return true;
}

bool Surface::Lock() {
    // The count rises even when locking fails, so every Lock needs an Unlock. A nested Lock
    // succeeds at once and uses the outer lock's pixels.
    int32_t old = lockCount++;
    if (old != 0)
        return true;
    if (!ddSurface)
        return false;
    return ddSurface->Lock(pixels, pitch);
}

bool Surface::Unlock() {
    int32_t old = lockCount--;
    if (old == 1) {
        if (!ddSurface || !ddSurface->Unlock())
            return false;
        pixels = nullptr;
        pitch = 0;
        return true;
    }
    // Unbalanced Unlocks keep the count from going below 0.
    if (lockCount < 0)
        lockCount = 0;
    return true;
}

bool Surface::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) {
    if (!ddSurface)
        return false;
    return ddSurface->Fill({left, top, right, bottom}, color);
}
