#pragma once

#include "raster/RowBand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a render list cuts the target into one band per drawing thread. The
// cuts start even and then follow the time each band took to draw the last
// time: a band that took longer than the others gives rows to them. So a
// picture whose work is uneven (sky above, ground below) does not keep the
// other threads waiting.
// The cuts never change a pixel: every band draws every polygon clipped to
// its rows.
class BandSplit {
  public:
    // Starts even when the number of bands changes.
    void Use(int32_t bands);
    // The rows of band `band` on a target `rows` rows high.
    RowBand Rows(int32_t band, int32_t rows) const;
    // How long the band took this time (any unit, the same for all).
    void Took(int32_t band, double time) { times[std::size_t(band)] = time; }
    // Moves the cuts toward the shares that would have taken equal time.
    void Rebalance();

  private:
    // Each band's share of the rows, summing to 1.
    std::vector<double> shares;
    std::vector<double> times;
};
