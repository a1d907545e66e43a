#include "render/BandSplit.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the cuts move toward balance each time: a quarter of the way, so
// that one slow frame (another process took the core for a moment) moves
// them little, while a lasting difference is evened out within a few frames.
constexpr double kStep = 0.25;
// No band is squeezed below this part of an even share, so that its time
// stays measurable.
constexpr double kSmallest = 0.1;

} // namespace

void BandSplit::Use(int32_t bands) {
    if (int32_t(shares.size()) == bands)
        return;
    shares.assign(size_t(bands), 1.0 / bands);
    times.assign(size_t(bands), 0.0);
}

RowBand BandSplit::Rows(int32_t band, int32_t rows) const {
    double before = 0;
    for (int32_t b = 0; b < band; ++b)
        before += shares[size_t(b)];
    const int32_t first = band == 0 ? 0 : int32_t(std::lround(before * rows));
    const int32_t end = band + 1 == int32_t(shares.size())
                            ? rows
                            : int32_t(std::lround((before + shares[size_t(band)]) * rows));
    return {first, std::max(first, end)};
}

void BandSplit::Rebalance() {
    // Each band's rows per unit of time; balanced shares are proportional.
    double total = 0;
    for (size_t b = 0; b < shares.size(); ++b) {
        if (!(times[b] > 0))
            return; // a band too quick to time: keep the cuts
        total += shares[b] / times[b];
    }
    const double floor = kSmallest / double(shares.size());
    double sum = 0;
    for (size_t b = 0; b < shares.size(); ++b) {
        const double balanced = shares[b] / times[b] / total;
        shares[b] = std::max(floor, shares[b] + kStep * (balanced - shares[b]));
        sum += shares[b];
    }
    for (double& share : shares)
        share /= sum;
}
