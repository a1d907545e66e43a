#include "render/BandSplit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The bands' rows, which must cover 0 ... rows - 1 once, in order.
std::vector<RowBand> Bands(const BandSplit& split, int32_t bands, int32_t rows) {
    std::vector<RowBand> all;
    int32_t next = 0;
    for (int32_t b = 0; b < bands; ++b) {
        const RowBand band = split.Rows(b, rows);
        EXPECT_EQ(band.first, next) << "band " << b;
        EXPECT_LE(band.first, band.end) << "band " << b;
        next = band.end;
        all.push_back(band);
    }
    EXPECT_EQ(next, rows);
    return all;
}

int32_t Height(const RowBand& band) {
    return band.end - band.first;
}

TEST(BandSplit, StartsEvenAndGivesRowsFromASlowBandToTheQuickOnes) {
    BandSplit split;
    split.Use(2);
    std::vector<RowBand> bands = Bands(split, 2, 600);
    EXPECT_EQ(Height(bands[0]), 300);

    // The first band took five times as long for as many rows: a quarter of
    // the way toward the shares that would have taken equal time (1/6, 5/6).
    split.Took(0, 5.0);
    split.Took(1, 1.0);
    split.Rebalance();
    bands = Bands(split, 2, 600);
    EXPECT_EQ(Height(bands[0]), 250);

    // Equal times leave the cuts where they are.
    split.Took(0, 2.0);
    split.Took(1, 2.0);
    split.Rebalance();
    EXPECT_EQ(Height(Bands(split, 2, 600)[0]), 250);

    // A band that took no measurable time leaves the cuts as they are.
    split.Took(0, 0.0);
    split.Rebalance();
    EXPECT_EQ(Height(Bands(split, 2, 600)[0]), 250);

    // Another number of bands starts even again.
    split.Use(3);
    for (const RowBand& band : Bands(split, 3, 600))
        EXPECT_EQ(Height(band), 200);
}

TEST(BandSplit, AlwaysSlowBandKeepsATenthOfAnEvenShareAndEveryRowIsCovered) {
    BandSplit split;
    split.Use(3);
    for (int frame = 0; frame < 50; ++frame) {
        split.Took(0, 1.0);
        split.Took(1, 1000.0);
        split.Took(2, 1.0);
        split.Rebalance();
        for (int32_t rows : {1, 2, 7, 600})
            Bands(split, 3, rows);
    }
    const std::vector<RowBand> bands = Bands(split, 3, 600);
    EXPECT_GE(Height(bands[1]), 19); // a tenth of 200, give or take rounding
    EXPECT_LE(Height(bands[1]), 21);
    EXPECT_EQ(Height(bands[0]), Height(bands[2]));
}

} // namespace
