// The order the window's drawer submits a frame's draws in: draws that may touch the same pixel
// keep their order, so the picture cannot change, while draws of one texture and clip that
// cannot be seen to overlap what they jump are gathered into one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TestSupport/CaseNames.h"
#include "sdl/BatchPlanner.h"

namespace Engine::Sdl {
namespace {

struct Clip {
    int x, y, w, h;
};

// Texture ids stand for textures: 0 is none.
struct PlannedDraw {
    PlannedDraw(int texture, PixelBounds bounds, std::optional<Clip> clip = std::nullopt)
        : texture(texture), bounds(bounds), clip(clip) {}
    int texture;
    PixelBounds bounds;
    std::optional<Clip> clip;
};

BatchKey KeyOf(const PlannedDraw& draw) {
    static const char textures[8] = {};
    BatchKey key;
    key.texture = draw.texture ? &textures[draw.texture] : nullptr;
    if (draw.clip) {
        key.clipped = true;
        key.clipX = draw.clip->x;
        key.clipY = draw.clip->y;
        key.clipW = draw.clip->w;
        key.clipH = draw.clip->h;
    }
    return key;
}

std::vector<std::uint32_t> PlanOf(BatchPlanner& planner, const std::vector<PlannedDraw>& draws) {
    planner.Clear();
    for (const PlannedDraw& draw : draws) planner.Add(KeyOf(draw), draw.bounds);
    return planner.Plan();
}

// Every draw exactly once, and every two that overlap in the order given.
void ExpectSamePicture(const std::vector<PlannedDraw>& draws, const std::vector<std::uint32_t>& order) {
    ASSERT_EQ(order.size(), draws.size());
    std::vector<std::size_t> place(draws.size(), draws.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        ASSERT_LT(order[at], draws.size());
        ASSERT_EQ(place[order[at]], draws.size()) << "draw " << order[at] << " twice";
        place[order[at]] = at;
    }
    for (std::size_t a = 0; a < draws.size(); ++a)
        for (std::size_t b = a + 1; b < draws.size(); ++b)
            if (draws[a].bounds.Overlaps(draws[b].bounds)) {
                EXPECT_LT(place[a], place[b]) << "draws " << a << " and " << b;
            }
}

std::size_t TextureChanges(const std::vector<PlannedDraw>& draws, const std::vector<std::uint32_t>& order) {
    std::size_t changes = 0;
    for (std::size_t at = 1; at < order.size(); ++at) changes += draws[order[at]].texture != draws[order[at - 1]].texture;
    return changes;
}

struct OrderCase {
    std::string name;
    std::vector<PlannedDraw> draws;
    std::vector<std::uint32_t> order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class BatchPlannerOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BatchPlannerOrderTest, movesADrawOnlyPastDrawsItCannotOverlap) {
    BatchPlanner planner;
    const auto order = PlanOf(planner, GetParam().draws);
    ExpectSamePicture(GetParam().draws, order);
    EXPECT_EQ(order, GetParam().order);
}

const Clip kTop{0, 0, 100, 50}, kBottom{0, 50, 100, 50};

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchPlannerOrderTest,
    ::testing::Values(
        OrderCase{"overlapping the draw it would jump", {{1, {0, 0, 10, 10}}, {2, {5, 5, 15, 15}}, {1, {14, 14, 20, 20}}}, {0, 1, 2}},
        OrderCase{"apart from the draw it jumps", {{1, {0, 0, 10, 10}}, {2, {5, 5, 15, 15}}, {1, {16, 16, 20, 20}}}, {0, 2, 1}},
        OrderCase{"touching edges count as overlap", {{1, {0, 0, 10, 10}}, {2, {20, 0, 30, 10}}, {1, {30, 0, 40, 10}}}, {0, 1, 2}},
        OrderCase{"touching corners count as overlap", {{1, {0, 0, 10, 10}}, {2, {20, 20, 30, 30}}, {1, {30, 30, 40, 40}}}, {0, 1, 2}},
        OrderCase{"far from its own texture but over a draw between",
                  {{1, {0, 0, 10, 10}}, {2, {200, 200, 300, 300}}, {3, {500, 0, 510, 10}}, {1, {250, 250, 260, 260}}},
                  {0, 1, 2, 3}},
        // The second draw of texture 1 stays behind the first obstacle; the third, over it,
        // must stay behind it too even though nothing else lies between them.
        OrderCase{"over a draw of its own texture held back",
                  {{1, {0, 0, 10, 10}}, {2, {50, 0, 60, 10}}, {1, {55, 0, 65, 10}}, {1, {64, 0, 70, 10}}},
                  {0, 1, 2, 3}},
        OrderCase{"the same texture in another clip",
                  {{1, {0, 0, 10, 10}, kTop}, {2, {50, 0, 60, 10}}, {1, {0, 60, 10, 70}, kBottom}},
                  {0, 1, 2}},
        OrderCase{"the same texture in the same clip",
                  {{1, {0, 0, 10, 10}, kTop}, {2, {50, 60, 60, 70}}, {1, {20, 0, 30, 10}, kTop}},
                  {0, 2, 1}},
        OrderCase{"clipped and unclipped", {{1, {0, 0, 10, 10}, kTop}, {2, {50, 60, 60, 70}}, {1, {20, 0, 30, 10}}}, {0, 1, 2}},
        OrderCase{"untextured draws are never gathered",
                  {{0, {0, 0, 10, 10}}, {2, {50, 0, 60, 10}}, {0, {100, 0, 110, 10}}},
                  {0, 1, 2}},
        OrderCase{"an untextured draw still holds back what overlaps it",
                  {{1, {0, 0, 10, 10}}, {0, {50, 0, 60, 10}}, {1, {55, 5, 58, 8}}, {1, {100, 0, 110, 10}}},
                  {0, 3, 1, 2}},
        OrderCase{"a draw that touches no pixel overlaps nothing",
                  {{1, {0, 0, 10, 10}}, {2, {0, 0, 100, 100}}, {1, {5, 5, 4, 4}}},
                  {0, 2, 1}}),
    TestSupport::NameFrom<&OrderCase::name>{});

// A board: cells 40 pixels apart in a grid, each a tile and a face on it, the tiles of two
// pictures in turn. Cells never overlap, so the tiles alone come as one run of each picture.
// With the faces, which must follow their own tile, the runs are the first picture's tiles,
// their faces, the second picture's tiles and theirs: four runs instead of forty.
TEST(BatchPlannerTest, drawsABoardOfTwoPicturesAsFewRuns) {
    std::vector<PlannedDraw> tiles, board;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column) {
            const float x = column * 40.0f, y = row * 40.0f;
            tiles.push_back({1 + (row + column) % 2, {x, y, x + 36, y + 36}});
            board.push_back(tiles.back());
            board.push_back({3, {x + 4, y + 4, x + 32, y + 32}});
        }
    BatchPlanner planner;
    const auto tileOrder = PlanOf(planner, tiles);
    ExpectSamePicture(tiles, tileOrder);
    EXPECT_EQ(TextureChanges(tiles, tileOrder), 1u);

    const auto boardOrder = PlanOf(planner, board);
    ExpectSamePicture(board, boardOrder);
    EXPECT_EQ(TextureChanges(board, boardOrder), 3u);
}

// Random heaps of draws, many overlapping, a few textures and clips: every order planned keeps
// the picture, and the planner reused from one frame to the next plans each as if new.
TEST(BatchPlannerTest, keepsThePictureOfRandomFrames) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> at(0, 500), size(1, 80);
    std::uniform_int_distribution<int> texture(0, 3), clip(0, 3);
    BatchPlanner reused(16);
    std::size_t changesBefore = 0, changesAfter = 0;
    for (int frame = 0; frame < 60; ++frame) {
        std::vector<PlannedDraw> draws;
        const int count = 1 + frame * 3;
        for (int i = 0; i < count; ++i) {
            const float x = at(random), y = at(random);
            PlannedDraw draw{texture(random), {x, y, x + size(random), y + size(random)}};
            if (const int c = clip(random); c > 0) draw.clip = Clip{0, 0, 100 * c, 500};
            draws.push_back(draw);
        }
        const auto order = PlanOf(reused, draws);
        ExpectSamePicture(draws, order);
        BatchPlanner fresh(16);
        EXPECT_EQ(order, PlanOf(fresh, draws)) << "frame " << frame;
        std::vector<std::uint32_t> listed(draws.size());
        for (std::uint32_t i = 0; i < listed.size(); ++i) listed[i] = i;
        changesBefore += TextureChanges(draws, listed);
        changesAfter += TextureChanges(draws, order);
    }
    EXPECT_LT(changesAfter, changesBefore);
}

}  // namespace
}  // namespace Engine::Sdl
