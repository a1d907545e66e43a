#include "raster/FlatFill.h"

#include "display/PixelFormat.h"
#include "raster/Fill.h"
#include "raster/RasterTarget.h"

#include <cmath>
#include <utility>

namespace {

// Two coordinates closer than this count as equal (the float difference is
// compared with the double constant, as the picture has always been made).
bool Equal(float a, float b) {
    return std::fabs(a - b) < 1e-6;
}

bool Finite(float a, float b, float c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

constexpr int32_t kShortSpan = 16;

template <class Layout> void FillSpan(uint8_t* row, int32_t x, int32_t count, uint32_t color) {
    uint8_t* dst = row + x * Layout::kBytes;
    // Small triangles are mostly short spans: those are stored here rather
    // than through a call that pays off only on long ones.
    if (count < kShortSpan) {
        for (; count > 0; --count, dst += Layout::kBytes)
            Layout::Store(dst, color);
        return;
    }
    if constexpr (Layout::kBytes == 2)
        Fill16(reinterpret_cast<uint16_t*>(dst), static_cast<uint16_t>(color), count);
    else if constexpr (Layout::kBytes == 3)
        Fill24(dst, color, count);
    else
        Fill32(reinterpret_cast<uint32_t*>(dst), color, count);
}

// Span ends of a half whose vertices all lie in columns 0 ... W - 1: the
// pixels trunc(l) ... trunc(r). Float drift of the edge walkers can still
// ask for column W (or -1) near a border, so the span is cut to the surface;
// that drops only pixels outside it.
bool InsideSpan(float l, float r, float w, int32_t& first, int32_t& last) {
    if (std::isnan(l) || std::isnan(r))
        return false;
    first = static_cast<int32_t>(l < 0 ? 0 : (l > w ? w : l));
    last = static_cast<int32_t>(r > w - 1 ? w - 1 : (r < -1 ? -1 : r));
    return first <= last;
}

// Span ends of a half that crosses the left or right border: the edges are
// clamped to the surface and rows that lie wholly beside it are skipped.
bool ClippedSpan(float l, float r, float w, int32_t& first, int32_t& last) {
    if (std::isnan(l) || std::isnan(r))
        return false;
    if (l < 0) {
        l = 0;
        if (r < 0)
            return false;
    }
    if (r > w - 1) {
        r = w - 1;
        if (l > w - 1)
            return false;
    }
    // Bounding the ends keeps the float-to-int conversions defined; an end
    // moved here (l at or past W, r at or before -1) draws nothing either way.
    first = static_cast<int32_t>(l > w ? w : l);
    last = static_cast<int32_t>(r < -1 ? -1 : r);
    return first <= last;
}

// The row loop both halves share: edges start at xl and xr on row y0 and move
// by dxl and dxr per row; rows ceil(y0) ... ceil(y2) - 1 are filled.
struct HalfEdges {
    float xl, xr, dxl, dxr;
    float y0, y2;
    bool inside; // all three vertices lie in columns 0 ... W - 1

    // Left edge from xl toward xlEnd, right edge from xr toward xrEnd, over
    // rows y0 ... y2.
    static HalfEdges Between(float xl, float xlEnd, float xr, float xrEnd, float y0, float y2) {
        const float dy = y2 - y0;
        return {xl, xr, (xlEnd - xl) / dy, (xrEnd - xr) / dy, y0, y2, false};
    }
};

template <class Layout>
void FillHalf(const RasterTarget& target, HalfEdges e, uint32_t color, const RowBand& band) {
    const float w = static_cast<float>(target.width);
    const float h = static_cast<float>(target.height);
    if (std::isnan(e.y0) || std::isnan(e.y2) || e.y0 > h || e.y2 < 0)
        return;

    int32_t first = 0;
    if (e.y0 < 0) {
        e.xl = e.xl - e.dxl * e.y0;
        e.xr = e.xr - e.dxr * e.y0;
    } else {
        const float ystart = std::ceil(e.y0);
        e.xl = e.xl + (ystart - e.y0) * e.dxl;
        e.xr = e.xr + (ystart - e.y0) * e.dxr;
        first = static_cast<int32_t>(ystart);
    }
    int32_t last = e.y2 >= h ? target.height - 1 : static_cast<int32_t>(std::ceil(e.y2)) - 1;
    if (last >= band.end)
        last = band.end - 1;
    if (last < band.first)
        return;
    // Rows above the band are stepped, not jumped over: the float edges of
    // a row must be the same sums whichever band draws it.
    int32_t y = first;
    for (; y < band.first && y <= last; ++y) {
        e.xl += e.dxl;
        e.xr += e.dxr;
    }
    uint8_t* row = y <= last ? target.Row(y) : nullptr;
    for (; y <= last; ++y, row += target.pitch) {
        int32_t l, r;
        const bool span =
            e.inside ? InsideSpan(e.xl, e.xr, w, l, r) : ClippedSpan(e.xl, e.xr, w, l, r);
        if (span)
            FillSpan<Layout>(row, l, r - l + 1, color);
        e.xl += e.dxl;
        e.xr += e.dxr;
    }
}

bool AllInside(float x0, float x1, float x2, float w) {
    return x0 >= 0 && x0 < w && x1 >= 0 && x1 < w && x2 >= 0 && x2 < w;
}

void Fill(Surface& surface, float x0, float x1, float x2, const HalfEdges& edges, uint32_t color,
          const RowBand& band) {
    VisitPixelLayout([&](auto layout) {
        using Layout = decltype(layout);
        RasterTarget target;
        if (!target.Open(surface, Layout::kBytes))
            return;
        HalfEdges e = edges;
        e.inside = AllInside(x0, x1, x2, static_cast<float>(target.width));
        FillHalf<Layout>(target, e, color, band);
    });
}

// Swaps the two vertices of a horizontal edge so that the first is the left one.
void OrderByX(float& xa, float& ya, float& xb, float& yb) {
    if (xb < xa) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
}

} // namespace

void FillFlatBottom(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color,
                    Surface& surface, const RowBand& band) {
    OrderByX(x1, y1, x2, y2);
    Fill(surface, x0, x1, x2, HalfEdges::Between(x0, x1, x0, x2, y0, y2), color, band);
}

void FillFlatTop(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color,
                 Surface& surface, const RowBand& band) {
    OrderByX(x0, y0, x1, y1);
    Fill(surface, x0, x1, x2, HalfEdges::Between(x0, x2, x1, x2, y0, y2), color, band);
}

void DrawTriangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t color,
                  Surface& surface, const RowBand& band) {
    // Infinite or NaN vertices have no picture; drawing nothing is the only
    // answer that cannot reach outside the surface.
    if (!Finite(x0, x1, x2) || !Finite(y0, y1, y2))
        return;
    if ((Equal(x0, x1) && Equal(x1, x2)) || (Equal(y0, y1) && Equal(y1, y2)))
        return;

    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (y2 < y0) {
        std::swap(x0, x2);
        std::swap(y0, y2);
    }
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }

    const float w = static_cast<float>(surface.width);
    const float h = static_cast<float>(surface.height);
    if (y2 < 0 || y0 > h || (x0 < 0 && x1 < 0 && x2 < 0) || (x0 > w && x1 > w && x2 > w))
        return;

    if (Equal(y0, y1)) {
        FillFlatTop(x0, y0, x1, y1, x2, y2, color, surface, band);
    } else if (Equal(y1, y2)) {
        FillFlatBottom(x0, y0, x1, y1, x2, y2, color, surface, band);
    } else {
        float xn = (y1 - y0) * (x2 - x0) / (y2 - y0) + x0;
        // Near the float range the product overflows and would split the
        // triangle at an infinity; the split point itself always lies
        // between x0 and x2, so take it from double arithmetic then.
        if (!std::isfinite(xn))
            xn = static_cast<float>((double(y1) - y0) * (double(x2) - x0) / (double(y2) - y0) + x0);
        FillFlatBottom(x0, y0, xn, y1, x1, y1, color, surface, band);
        FillFlatTop(x1, y1, xn, y1, x2, y2, color, surface, band);
    }
}
