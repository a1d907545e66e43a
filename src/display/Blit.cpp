#include "display/Surface.h"
#include "platform/DeviceSurface.h"

#include <cstdint>
#include <limits>

bool Surface::BlitRect(const Rect& source, const Rect& destination, Surface& target,
                       uint32_t extraFlags) {
    if (!IsValid() || !target.IsValid())
        return false;
    bool useKey = colorKey >= 0 || (extraFlags & DDBLT_KEYSRC) != 0;
    return target.ddSurface->Blit(
        {destination.left, destination.top, destination.right, destination.bottom}, *ddSurface,
        {source.left, source.top, source.right, source.bottom}, useKey);
}

bool Surface::BlitTo(int32_t x, int32_t y, Surface& destination, uint32_t extraFlags) {
    if (!IsValid() || !destination.IsValid())
        return false;
    // A corner so far right or down that x + width leaves the 32-bit range
    // puts the whole surface beyond any destination: nothing shows.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (int64_t(x) + width > kMax || int64_t(y) + height > kMax)
        return true;
    return BlitRect({0, 0, width, height}, {x, y, x + width, y + height}, destination, extraFlags);
}
