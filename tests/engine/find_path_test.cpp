// Paths over hand-made walk masks, against points worked out by hand.

#include <gtest/gtest.h>

#include "game_builder.h"
#include "rules/walking/find_path.h"

namespace ondrel::engine {
namespace {

using Points = std::vector<std::array<int32_t, 2>>;

struct Search {
    explicit Search(std::vector<std::string> rows, int every = 1)
        : mask(test::MaskImage(rows)), every(every) {}
    PathResult Run(int32_t fromx, int32_t fromy, int32_t tox, int32_t toy) {
        PathSearch search{mask, mask.width, mask.height, [this](int32_t) { return every; },
                          grid, queue};
        return SearchPath(search, fromx, fromy, tox, toy);
    }
    Image mask;
    int every;
    std::vector<uint32_t> grid;
    std::vector<uint32_t> queue;
};

const std::vector<std::string> kCorridor = {
    "##########",
    "..........",
    "##########",
};

TEST(FindPath, CorridorSampledEveryCellDropsTheSampleNextToTheTarget) {
    // The back-trace samples cells 8..1; the sample at cell 8 gives way to the start point.
    PathResult r = Search(kCorridor).Run(0, 2, 18, 2);
    EXPECT_EQ(r.points,
              (Points{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}, {18, 2}}));
    EXPECT_EQ(r.walktox, 18);
    EXPECT_EQ(r.walktoy, 2);
}

TEST(FindPath, SpacingKeepsStepsDivisibleByTheWalkSpeed) {
    EXPECT_EQ(Search(kCorridor, 4).Run(0, 2, 18, 2).points, (Points{{0, 2}, {8, 2}, {18, 2}}));
    // A speed of 0 counts as 1.
    EXPECT_EQ(Search(kCorridor, 0).Run(0, 2, 18, 2).points.size(), 9u);
}

TEST(FindPath, OddTargetsEndOnTheEvenPixelOfTheirCell) {
    PathResult r = Search(kCorridor, 4).Run(1, 3, 17, 3);
    EXPECT_EQ(r.points.front(), (std::array<int32_t, 2>{1, 3}));
    EXPECT_EQ(r.points.back(), (std::array<int32_t, 2>{16, 2}));
    EXPECT_EQ(r.walktox, 16);
}

TEST(FindPath, NoSampleLeavesTheTargetAlone) {
    // One cell away: the search stops at once with the target's neighbour as step value 0.
    PathResult r = Search(kCorridor, 4).Run(0, 2, 2, 2);
    EXPECT_EQ(r.points, (Points{{2, 2}}));
}

TEST(FindPath, TargetInAWallTakesTheFirstReachedCellOfTheSmallestRing) {
    // Ring 1 around the requested cell (8,1) holds nothing reached; ring 2's fourth offset
    // (-4, 0) is cell (4,1).
    Search s({
        "##########",
        ".....#####",
        "##########",
        "##########",
        "##########",
    });
    PathResult r = s.Run(0, 2, 16, 2);
    EXPECT_EQ(r.points, (Points{{0, 2}, {2, 2}, {4, 2}, {8, 2}}));
    EXPECT_EQ(r.walktox, 8);
    EXPECT_EQ(r.walktoy, 2);
}

TEST(FindPath, RingOrderPrefersTheCellAboveTheTarget) {
    // The target cell (3,3) sits in a closed block; of ring 1's offsets, (0,-2) comes first,
    // though (2,0) and the others are reached too.
    Search s({
        ".......",
        ".......",
        "..###..",
        "..###..",
        "..###..",
        ".......",
        ".......",
    });
    PathResult r = s.Run(0, 0, 6, 6);
    EXPECT_EQ(r.walktox, 6);
    EXPECT_EQ(r.walktoy, 2);
    EXPECT_EQ(r.points.back(), (std::array<int32_t, 2>{6, 2}));
}

TEST(FindPath, NothingReachableKeepsTheWalkerWhereItIs) {
    PathResult r = Search({"###", "#.#", "###"}).Run(2, 2, 4, 0);
    EXPECT_EQ(r.points, (Points{{2, 2}}));
    EXPECT_EQ(r.walktox, 2);
    EXPECT_EQ(r.walktoy, 2);
}

TEST(FindPath, CellWhoseOnlyReachedNeighbourIsTheStartEndsTheWalkThere) {
    // The start cell (0,0) is a wall and so never marked; the ring search finds (1,0), whose
    // only other neighbour is a wall.
    PathResult r = Search({"#.##"}).Run(0, 0, 6, 0);
    EXPECT_EQ(r.points, (Points{{2, 0}}));
    EXPECT_EQ(r.walktox, 2);
    EXPECT_EQ(r.walktoy, 0);
}

TEST(FindPath, BackTraceKeepsGoingStraightBeforeTurning) {
    // An open field: the search stops when (3,3), left of the target, is reached. From there the
    // trace runs straight left along the bottom row to the edge, then up to the start.
    Search s({
        ".....",
        ".....",
        ".....",
        ".....",
    });
    PathResult r = s.Run(0, 0, 8, 6);
    EXPECT_EQ(r.points, (Points{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {2, 6}, {4, 6}, {8, 6}}));
}

TEST(FindPath, AMaskWithoutRawOnesBlocksEverything) {
    Search s({"..", ".."});
    for (uint32_t& px : s.mask.pixels) px = px == 1 ? 0x010101u : 0;  // a grey 1, not raw 1
    PathResult r = s.Run(0, 0, 2, 2);
    EXPECT_EQ(r.points, (Points{{0, 0}}));
}

}  // namespace
}  // namespace ondrel::engine
