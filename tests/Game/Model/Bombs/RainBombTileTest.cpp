#include "Game/Model/Tiles/RainBombTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Engine/Services/Services.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/Model/Tiles/StandardTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Levels::Testing::CapturedLog;
using Levels::Testing::MakeLevel;
using Testing::Cells;
using Testing::CellsOf;
using Testing::MakeBomb;

RainBombTile* MakeRain(Levels::Level& level) { return static_cast<RainBombTile*>(MakeBomb(level, "Rain")); }

struct RainCase {
    const char* name;
    std::vector<std::vector<std::string>> layers;
    int anchorX, anchorY;
    // Where the tiles fall, always an even number of places.
    Cells places;
};

void PrintTo(const RainCase& c, std::ostream* os) { *os << c.name; }

class RainPlacesTest : public ::testing::TestWithParam<RainCase> {};

TEST_P(RainPlacesTest, fillsTheBuiltOverPlacesAroundTheAnchorInPairsAndIsRatedByThem) {
    const auto& c = GetParam();
    auto level = MakeLevel(c.layers);
    auto* rain = MakeRain(*level);
    const auto target = rain->GetTarget(c.anchorX, c.anchorY, c.anchorX, c.anchorY);
    const int places = static_cast<int>(c.places.size());
    EXPECT_EQ(target.isAffecting, places > 0);
    EXPECT_EQ(target.rating, places * 100000000LL + 999000);
    EXPECT_TRUE(target.affectedTiles.empty()) << "the rain hits no tile";

    const auto remainingBefore = level->remainingTiles().size();
    CapturedLog log;
    const auto previews = rain->GenerateTiles(c.anchorX, c.anchorY, RainBombTile::TILES_COUNT, true);
    EXPECT_EQ(CellsOf(previews), c.places);
    if (places < RainBombTile::TILES_COUNT) {
        EXPECT_TRUE(log.Contains("No more positions available - missing tiles: " + std::to_string(RainBombTile::TILES_COUNT - places)));
    }
    for (const auto* preview : previews) {
        EXPECT_NE(dynamic_cast<const PreviewTile*>(preview), nullptr);
        EXPECT_TRUE(preview->name.starts_with("TILE_RAIN_PREVIEW_")) << preview->name;
        EXPECT_TRUE(preview->removed()) << "a preview never covers or frees a tile";
    }
    EXPECT_EQ(level->remainingTiles().size(), remainingBefore);
    rain->RemovePreviewTiles();
    for (const auto* preview : previews) {
        EXPECT_FALSE(level->allTiles().Contains(const_cast<Tile*>(preview)));
        EXPECT_EQ(preview->layer(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RainPlacesTest,
    ::testing::Values(
        // A full block around the anchor: all eight places.
        RainCase{"fullRing",
                 {{"F F F", "F F F", "F F F"}, {"s s s", "s s s", "s s s"}},
                 2,
                 2,
                 {{0, 2}, {4, 2}, {2, 0}, {2, 4}, {0, 0}, {4, 0}, {0, 4}, {4, 4}}},
        // Only the places left and right of the anchor are built over.
        RainCase{"leftAndRight", {{"F F F"}, {"s s s"}}, 2, 0, {{0, 0}, {4, 0}}},
        // Floor tiles count as built over.
        RainCase{"onTheFloor", {{"F F F"}, {"_ s _"}}, 2, 0, {{0, 0}, {4, 0}}},
        // Three places qualify; the last is left out so that no tile lacks a partner.
        RainCase{"oddCountTrimmed", {{"_ F _", "F F F"}, {"_ s _", "s s s"}}, 2, 2, {{0, 2}, {4, 2}}},
        // Too few places: one is no pair, none is nothing to offer.
        RainCase{"onePlace", {{"F F"}, {"s s"}}, 0, 0, {}},
        RainCase{"alone", {{"F"}, {"s"}}, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten plain tiles dealt over three icons: a block of two rows with two tiles on top.
std::unique_ptr<Levels::Level> DealtLevel(int seed) {
    Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
    auto level = MakeLevel({{"F F F F", "F F F F"}, {"s s s s", "s s s s"}, {"_ s _ s"}}, "\"totalMovesCount\": 0, \"iconsCount\": 3");
    level->Initialize();
    return level;
}

struct Rained {
    std::vector<Tile*> tiles;
    std::vector<std::pair<int, int>> cells;
    std::vector<int> icons;
};

// The rain thrown on its best target, as the bomb flow throws it: aimed with its preview
// shown, then exploded and settled.
Rained Rain(Levels::Level& level) {
    auto* rain = MakeRain(level);
    auto best = BombTile::GetBestTarget(rain->GetBombTargets());
    EXPECT_TRUE(best);
    if (!best) return {};
    auto target = *best;
    rain->GenerateTiles(target.anchorX, target.anchorY, RainBombTile::TILES_COUNT, true);
    BombExplosion explosion(target);
    Levels::LevelPlayer player(level);
    EXPECT_TRUE(player.Explode(explosion));
    Rained rained{explosion.newTiles(), {}, {}};
    for (const auto* tile : rained.tiles) {
        rained.cells.emplace_back(tile->x(), tile->y());
        rained.icons.push_back(static_cast<const StandardTile*>(tile)->iconNumber);
    }
    return rained;
}

TEST(RainBombTileTest, dropsPairsOfTheDealsIconsThatFallAndTakePartInPlay) {
    for (const int seed : {1, 2, 3, 4, 5}) {
        auto level = DealtLevel(seed);
        const auto& dealer = level->levelInitializer();
        const auto& dealt = dealer.iconNumbers();
        const auto countsBefore = dealer.iconNumberCounts();
        const auto tiles = Rain(*level).tiles;
        // The best target is the top tile at (2, 0): five built-over places around it, of
        // which four are used.
        ASSERT_EQ(tiles.size(), 4u) << "seed " << seed;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const auto* tile = dynamic_cast<const StandardTile*>(tiles[i]);
            ASSERT_NE(tile, nullptr);
            EXPECT_TRUE(tile->name.starts_with("TILE_RAIN_")) << tile->name;
            EXPECT_FALSE(tile->name.starts_with("TILE_RAIN_PREVIEW_")) << tile->name;
            EXPECT_NE(std::find(dealt.begin(), dealt.end(), tile->iconNumber), dealt.end())
                << "icon " << tile->iconNumber << " is not in the deal, seed " << seed;
            EXPECT_FALSE(tile->removed());
            EXPECT_TRUE(level->allTiles().Contains(tiles[i]));
            EXPECT_EQ(tile->layer()->index, 2) << "it falls onto the board's top";
            // Pairs: each even tile shares icon and partner with the next.
            const auto* partner = static_cast<const StandardTile*>(tiles[i % 2 == 0 ? i + 1 : i - 1]);
            EXPECT_EQ(tile->iconNumber, partner->iconNumber);
            EXPECT_EQ(tile->partnerId, partner->partnerId);
        }
        EXPECT_NE(tiles[0]->partnerId, tiles[2]->partnerId);
        // The dealer counts what it handed out, so later draws stay balanced.
        for (const int icon : dealt) {
            const auto rained = std::count_if(tiles.begin(), tiles.end(), [&](const Tile* t) {
                return static_cast<const StandardTile*>(t)->iconNumber == icon;
            });
            EXPECT_EQ(dealer.iconNumberCounts()[icon], countsBefore[icon] + rained) << "icon " << icon;
        }
        // Every icon on the board still comes in pairs.
        std::map<int, int> onBoard;
        for (const auto* tile : level->remainingTiles())
            if (const auto* icon = dynamic_cast<const IconTile*>(tile)) ++onBoard[icon->iconNumber];
        for (const auto& [icon, count] : onBoard) EXPECT_EQ(count % 2, 0) << "icon " << icon << ", seed " << seed;
        for (const auto* tile : level->allTiles()) EXPECT_EQ(dynamic_cast<const PreviewTile*>(tile), nullptr) << "a preview stayed";
    }
}

TEST(RainBombTileTest, theSameSeedRainsTheSameTilesOnTheSamePlaces) {
    for (const int seed : {1, 2, 3}) {
        auto first = DealtLevel(seed);
        const auto rained = Rain(*first);
        auto second = DealtLevel(seed);
        const auto again = Rain(*second);
        EXPECT_EQ(again.cells, rained.cells) << "seed " << seed;
        EXPECT_EQ(again.icons, rained.icons) << "seed " << seed;
        EXPECT_FALSE(rained.cells.empty());
    }
}

TEST(RainBombTileTest, aLevelThatWasNeverDealtHasNoIconsToRain) {
    auto level = MakeLevel({{"F F F"}, {"s s s"}});
    auto* rain = MakeRain(*level);
    EXPECT_THROW(rain->GenerateTiles(2, 0, RainBombTile::TILES_COUNT, false), std::logic_error);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Tiles
