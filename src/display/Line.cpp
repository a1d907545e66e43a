#include "display/Display.h"
#include "display/LineClip.h"
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "platform/DeviceSurface.h"

#include <cstddef>

namespace {

// Bresenham's walk along the major axis (the one with the larger extent, y
// when they are equal): `major` + 1 pixels, both end points included, with a
// step along the minor axis whenever the error term is not negative.
template <typename WritePixel>
void Walk(uint8_t* at, int32_t major, int32_t minor, ptrdiff_t majorStep, ptrdiff_t minorStep,
          WritePixel write) {
    int32_t error = 2 * minor - major;
    for (int32_t i = 0; i <= major; ++i) {
        write(at);
        if (error >= 0) {
            error -= 2 * major;
            at += minorStep;
        }
        error += 2 * minor;
        at += majorStep;
    }
}

// Draws between two points that lie on the locked surface. `rowBytes` is the
// pitch rounded down to whole pixels for 2- and 4-byte pixels, as the walk
// always addressed rows.
template <typename WritePixel>
void WalkLine(const Surface& s, int32_t bytes, ptrdiff_t rowBytes, int32_t x0, int32_t y0,
              int32_t x1, int32_t y1, WritePixel write) {
    int32_t dx = x1 - x0, dy = y1 - y0;
    ptrdiff_t xStep = bytes, yStep = rowBytes;
    if (dx < 0) {
        dx = -dx;
        xStep = -xStep;
    }
    if (dy < 0) {
        dy = -dy;
        yStep = -yStep;
    }
    uint8_t* start = s.pixels + ptrdiff_t(x0) * bytes + ptrdiff_t(y0) * rowBytes;
    if (dx > dy)
        Walk(start, dx, dy, xStep, yStep, write);
    else
        Walk(start, dy, dx, yStep, xStep, write);
}

} // namespace

bool Surface::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color,
                       bool /*clip*/) {
    // Every line is clipped, whatever the caller promised: clipping leaves a
    // line that lies inside unchanged, and a broken promise would otherwise
    // write outside the pixel memory.
    if (!ClipLine(width, height, x0, y0, x1, y1))
        return true;

    // Like every Lock, a failed one is still balanced by an Unlock. A nested
    // lock inside a failed outer one succeeds without memory, hence the null test.
    bool locked = Lock();
    int32_t bytes = BytesPerPixel(false);
    bool drawable =
        locked && pixels != nullptr && bytes != 0 && ddSurface && ddSurface->bytesPerPixel == bytes;
    if (!drawable) {
        Unlock();
        return false;
    }

    VisitPixelLayout([&](auto layout) {
        using Layout = decltype(layout);
        // Rows of 2- and 4-byte pixels step by the pitch rounded down to whole
        // pixels, as the walk always addressed them.
        ptrdiff_t rowBytes =
            Layout::kBytes == 3 ? pitch : ptrdiff_t(pitch / Layout::kBytes) * Layout::kBytes;
        WalkLine(*this, Layout::kBytes, rowBytes, x0, y0, x1, y1,
                 [color](uint8_t* p) { Layout::Store(p, typename Layout::Value(color)); });
    });
    Unlock();
    return true;
}
