/*
 * Checks how OpaqueCover collects boxes hidden by opaque drawing and cuts a later box into the
 * pieces none of them hides. The first test compares those pieces with a table; the second checks
 * which covers are kept when they are tiny, nested or too many. Boxes are given as left, top,
 * right, bottom.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/OpaqueCover.hpp"

namespace {

// A plain sum: it equals the covered area as long as the boxes do not overlap.
float AreaOf(const std::vector<PixelBox>& boxes) {
    float area = 0;
    for (const PixelBox& box : boxes) area += box.Area();
    return area;
}

// Looks at each pair once. Boxes that merely share an edge must not count, as the pieces around a
// hole touch one another.
bool Overlap(const std::vector<PixelBox>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].Overlaps(boxes[j])) return true;
        }
    }
    return false;
}

struct UncoveredCase {
    const char* what;
    std::vector<PixelBox> covers;
    PixelBox drawn;
    // Worked out by hand; pieces are compared as a set.
    std::vector<PixelBox> expected;
};

TEST(OpaqueCoverTest, LeavesThePartsOfADrawNoCoverHides) {
    const PixelBox sky{0, 0, 1280, 720};
    // The hole case can be checked by area: 300 * 300 less 100 * 100 is 80000, and the pieces are
    // 30000 + 10000 + 10000 + 30000.
    const UncoveredCase cases[] = {
        {"nothing over it", {}, sky, {sky}},
        {"a cover elsewhere", {{0, 800, 100, 900}}, sky, {sky}},
        {"hidden whole", {{-10, -10, 1300, 800}}, sky, {}},
        {"the ground over the lower part", {{0, 300.5f, 1280, 720}}, sky, {{0, 0, 1280, 300.5f}}},
        // Two ground tiles side by side are one cover.
        {"two tiles over the lower part", {{0, 300, 640, 720}, {640, 300, 1280, 720}}, sky, {{0, 0, 1280, 300}}},
        {"a hole in the middle",
         {{100, 100, 200, 200}},
         {0, 0, 300, 300},
         {{0, 0, 300, 100}, {0, 100, 100, 200}, {200, 100, 300, 200}, {0, 200, 300, 300}}},
        // Uneven tiles: the stretch beside the lower one continues down from the band above.
        {"two tiles of different heights",
         {{0, 400, 640, 720}, {640, 500, 1280, 720}},
         sky,
         {{0, 0, 1280, 400}, {640, 400, 1280, 500}}},
        {"a cover hanging over one side", {{900, -50, 2000, 2000}}, sky, {{0, 0, 900, 720}}},
    };
    for (const UncoveredCase& c : cases) {
        OpaqueCover cover;
        for (const PixelBox& box : c.covers) cover.Add(box);
        std::vector<PixelBox> pieces;
        cover.Uncovered(c.drawn, pieces);
        // Pieces that do not overlap cannot share both top and left, so this order is enough to
        // line up the two lists.
        const auto order = [](const PixelBox& a, const PixelBox& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        };
        std::vector<PixelBox> expected = c.expected;
        std::ranges::sort(pieces, order);
        std::ranges::sort(expected, order);
        EXPECT_EQ(pieces, expected) << c.what;
        EXPECT_FALSE(Overlap(pieces)) << c.what;
    }
}

TEST(OpaqueCoverTest, KeepsOnlyCoversWorthLookingFor) {
    OpaqueCover cover;
    cover.Add({0, 0, 10, 10});
    EXPECT_TRUE(cover.IsEmpty()) << "a 10x10 cover is not kept";
    cover.Add({0, 0, 100, 100});
    cover.Add({10, 10, 50, 50});
    ASSERT_EQ(cover.Rects().size(), 1u) << "a cover inside another adds nothing";
    // Past the most it keeps, a larger cover takes the place of the smallest.
    for (size_t i = 1; i < OpaqueCover::MAX_RECTS; ++i) {
        // Steps of 200 keep these 40x40 covers clear of each other and of the 100x100 one, which
        // already fills the first place.
        const float x = 200.f * static_cast<float>(i);
        cover.Add({x, 0, x + 40, 40});
    }
    ASSERT_EQ(cover.Rects().size(), OpaqueCover::MAX_RECTS);
    cover.Add({0, 1000, 500, 1500});
    EXPECT_EQ(cover.Rects().size(), OpaqueCover::MAX_RECTS);
    std::vector<PixelBox> pieces;
    cover.Uncovered({0, 1000, 500, 1500}, pieces);
    EXPECT_TRUE(pieces.empty()) << "the larger cover was kept";
    // The new cover pushed out one 40x40: of the MAX_RECTS - 1 small ones, MAX_RECTS - 2 remain
    // beside the 100x100 and the 500x500.
    EXPECT_FLOAT_EQ(AreaOf(cover.Rects()), 100.f * 100 + 40.f * 40 * (OpaqueCover::MAX_RECTS - 2) + 500.f * 500);
}

}  // namespace
