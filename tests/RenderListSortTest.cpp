/*
 * Checks that RenderList::Sort reorders the order pointers by polygon depth, descending when
 * frontToBack is false and ascending when it is true. NaN depths go last in both directions. Every
 * polygon must appear exactly once. An empty list's order array is left untouched. A helper builds
 * a list of bare polygons from depths, sorts it and reads the depths back through order.
 */
#include "render/RenderList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

std::vector<float> SortedDepths(const std::vector<float>& depths, bool frontToBack) {
    RenderList list;
    for (float d : depths) {
        RenderPolygon p;
        p.depth = d;
        list.Add(p);
    }
    list.Sort(frontToBack);
    // Counting distinct pointers catches a slot written twice, which equal depths such as 5, 5, 5
    // would hide if only depths were compared.
    std::set<const RenderPolygon*> seen;
    std::vector<float> out;
    for (int i = 0; i < list.count; ++i) {
        seen.insert(list.order[i]);
        out.push_back(list.order[i]->depth);
    }
    EXPECT_EQ(seen.size(), depths.size()) << "every polygon exactly once";
    return out;
}

TEST(RenderListSort, OrdersByDepthInEitherDirection) {
    using V = std::vector<float>;
    struct Case {
        V depths;
        bool frontToBack;
        V expected;
    } cases[] = {
        {{60, 30, 90}, false, {90, 60, 30}},
        {{60, 30, 90}, true, {30, 60, 90}},
        {{5, 5, -1, 5}, false, {5, 5, 5, -1}},
        {{NAN, 2, NAN, 1}, true, {1, 2, NAN, NAN}},
        {{NAN, 2, NAN, 1}, false, {2, 1, NAN, NAN}},
        {{-3, 2, -INFINITY, INFINITY, 0.5f, -0.25f},
         false,
         {INFINITY, 2, 0.5f, -0.25f, -3, -INFINITY}},
        {{-3, 2, -INFINITY, INFINITY, 0.5f, -0.25f},
         true,
         {-INFINITY, -3, -0.25f, 0.5f, 2, INFINITY}},
        {{1e-30f, -1e-30f, 3e38f, -3e38f}, true, {-3e38f, -1e-30f, 1e-30f, 3e38f}},
    };
    for (const Case& c : cases) {
        V got = SortedDepths(c.depths, c.frontToBack);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // NaN never equals itself, so NaN slots are checked with isnan instead of EXPECT_EQ.
            if (std::isnan(c.expected[i]))
                EXPECT_TRUE(std::isnan(got[i]));
            else
                EXPECT_EQ(got[i], c.expected[i]);
        }
    }
}

TEST(RenderListSort, ManyPolygonsComeOutOnceEach) {
    std::vector<float> depths;
    // (i x 7919) % 257 spreads 1000 depths over 0..256 with many repeats; i = 1 gives 7919 - 30 x
    // 257 = 209.
    for (int i = 0; i < 1000; ++i)
        depths.push_back(static_cast<float>((i * 7919) % 257));
    std::vector<float> got = SortedDepths(depths, false);
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_GE(got[i - 1], got[i]);
}

TEST(RenderListSort, EmptyListLeavesOrderAlone) {
    RenderList list;
    // order[0] can be read even with count 0, and Sort(false) must not overwrite that pointer.
    RenderPolygon* first = list.order[0];
    list.Sort(false);
    EXPECT_EQ(list.order[0], first);
}

} // namespace
