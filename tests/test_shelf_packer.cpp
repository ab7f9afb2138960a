/*
 * Places labels in small atlases through rh::ShelfPacker and checks that they keep their gap from
 * each other and from the edges. A full atlas refuses labels until it is cleared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ShelfPacker.hpp"

namespace {

struct Placed {
    int x, y, w, h;
};

// One axis with room for the gap is enough: at gap 1, a label at x 1 and 30 wide lets its
// neighbour start at 32.
bool apart(const Placed& a, const Placed& b, int gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

}  // namespace

TEST(ShelfPacker, LabelsOfMixedSizesStayInsideAndApart) {
    rh::ShelfPacker packer(256, 128);
    std::vector<Placed> placed;
    const int sizes[][2] = {{60, 20}, {30, 12}, {100, 30}, {60, 20}, {8, 8}, {120, 14}, {45, 20}, {90, 28}};
    for (int round = 0; round < 4; ++round) {
        for (const auto& s : sizes) {
            const auto at = packer.place(s[0], s[1], 1);
            // One round covers 10924 of the 32768 pixels, so four cannot all fit and some refusals
            // are expected.
            if (!at) continue;
            placed.push_back({at->x, at->y, s[0], s[1]});
        }
    }
    ASSERT_GT(placed.size(), 8u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        EXPECT_GE(p.x, 1);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.x + p.w + 1, 256);
        EXPECT_LE(p.y + p.h + 1, 128);
        for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(p, placed[j], 1)) << i << " against " << j;
    }
}

TEST(ShelfPacker, AFullAtlasRefusesUntilCleared) {
    rh::ShelfPacker packer(64, 32);
    EXPECT_FALSE(packer.place(64, 10, 1));  // no room for the gap at the edges
    EXPECT_FALSE(packer.place(0, 10, 1));
    int fitted = 0;
    while (packer.place(30, 14, 1)) ++fitted;
    // Across, 1+30+1+30+1 = 63 of 64; down, 1+14+1+14+1 = 31 of 32.
    EXPECT_EQ(fitted, 4);  // two a shelf, two shelves
    packer.clear();
    EXPECT_TRUE(packer.place(30, 14, 1));
}
