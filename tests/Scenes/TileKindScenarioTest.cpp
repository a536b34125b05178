// The first shipped level of each special tile kind, played headless by taps on the hinted
// pairs from its start to its end, with the kind's views and controllers doing their part on
// the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/Tiles/LockTileView.h"
#include "Scenes/LevelScreenHarness.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Game::Model::Levels::Level;
using Testing::LevelScreenHarness;
namespace ModelTiles = Game::Model::Tiles;

// How much of a kind is left on the board: its tiles' solves still to go.
template <typename T>
int Left(const Level& level) {
    int left = 0;
    for (auto* tile : level.remainingTiles())
        if (dynamic_cast<const T*>(tile)) left += std::max(1, tile->requiredSolveCount);
    return left;
}

struct KindCase {
    std::string kind;
    int number;
    // What the kind has left, or has done: it acted once this differs from its value at the start.
    std::function<int(const Level&, const Shared::Model::CapturedLog&)> measure;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind << " (Map " << c.number << ")"; }

class TileKindScenarioTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(TileKindScenarioTest, theLevelPlaysByTapsToItsEndWithItsKindActingOnTheWay) {
    const auto& c = GetParam();
    LevelScreenHarness game("Map", c.number);
    ASSERT_TRUE(game.RunUntilPlayable());
    auto* level = game.level();
    ASSERT_NE(level, nullptr);
    const int atStart = c.measure(*level, game.log);
    bool acted = false;
    for (int pairs = 0; pairs < 300 && !level->finished; ++pairs) {
        if (!game.RunUntilPlayable(900) || level->finished) break;
        if (!game.TapHintPair()) {
            game.app.RunFrames(30);
            continue;
        }
        game.app.RunFrames(2);
        acted = acted || c.measure(*level, game.log) != atStart;
    }
    game.app.RunUntil([&] { return level->finished; }, 900);
    EXPECT_TRUE(level->finished);
    EXPECT_TRUE(acted) << c.kind << " never acted";
    EXPECT_EQ(game.ErrorLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    FirstOfEachKind, TileKindScenarioTest,
    ::testing::Values(KindCase{"locks and keys", 21, [](const Level& l, const auto&) { return Left<ModelTiles::LockTile>(l); }},
                      KindCase{"multi tiles", 31, [](const Level& l, const auto&) { return Left<ModelTiles::MultiTile>(l); }},
                      KindCase{"ice tiles", 41, [](const Level& l, const auto&) { return Left<ModelTiles::IceTile>(l); }},
                      KindCase{"single tiles", 47, [](const Level& l, const auto&) { return Left<ModelTiles::SingleTile>(l); }},
                      KindCase{"triple multi tiles", 53, [](const Level& l, const auto&) { return Left<ModelTiles::MultiTile>(l); }},
                      KindCase{"spreading tiles", 61,
                               [](const Level&, const Shared::Model::CapturedLog& log) { return log.CountContaining("OnTileSpawnedCo"); }},
                      KindCase{"moves changers", 121,
                               [](const Level& l, const auto&) { return Left<ModelTiles::MovesChangerTile>(l); }},
                      KindCase{"multi-blocking tiles", 141,
                               [](const Level& l, const auto&) { return Left<ModelTiles::MultiBlockingTile>(l); }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return "Map" + std::to_string(info.param.number); });

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
