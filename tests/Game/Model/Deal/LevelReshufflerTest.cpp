/*
 * Checks what a reshuffle does to a board that is already dealt and, in some tests, partly played.
 * The tests seed the shared random generator, deal a level, note what must survive, run Reshuffle
 * and compare. Where a stuck board is needed, PlayDownTo first removes tiles and MakeStuck then
 * takes away the possible matches, in that order. The reshuffler works on the level in place, so
 * anything to be compared later is copied beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "DealTestSupport.h"
#include "Game/Model/Levels/LevelReshuffler.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/PairTile.h"
#include "TestSupport/DealerOrder.h"

namespace Tavorin::Tessaro::Game::Model::Deal::Testing {
namespace {

using Levels::LevelReshuffler;

// Relies on the level's own list of solvable tiles, so it also shows whether that list was brought
// up to date; an empty list gives false.
bool HasSolvablePair(const Level& level) {
    return std::any_of(level.solvableTiles().begin(), level.solvableTiles().end(),
                       [](const Tile* tile) { return dynamic_cast<const Tiles::PairTile*>(tile) != nullptr; });
}

using TestSupport::MakeStuck;
using TestSupport::PlayDownTo;

using Position = std::tuple<int, int, int>;
// Returns a copy, so the place stays as it was when the tile moves later. The tile has to be on a
// layer.
Position PlaceOf(const Tile& tile) { return {tile.layer()->index, tile.x(), tile.y()}; }

// The expected values fit 5 plus the whole part of 60 divided by the tile count: 61 tiles give 5,
// 60 give 6, 30 give 7 and a single tile 65. An empty board, for which that division has no
// result, gets the plain 5.
TEST(LevelReshufflerTest, triesGrowAsTheBoardEmpties) {
    EXPECT_EQ(LevelReshuffler::TriesFor(100), 5);
    EXPECT_EQ(LevelReshuffler::TriesFor(61), 5);
    EXPECT_EQ(LevelReshuffler::TriesFor(60), 6);
    EXPECT_EQ(LevelReshuffler::TriesFor(30), 7);
    EXPECT_EQ(LevelReshuffler::TriesFor(1), 65);
    EXPECT_EQ(LevelReshuffler::TriesFor(0), 5);
}

// The parameter is the number of tiles to play down to.
class StuckBoardTest : public ::testing::TestWithParam<int> {};

TEST_P(StuckBoardTest, aReshuffleOfAStuckBoardYieldsASolvablePair) {
    const std::string text = FixtureText("nominal.json");
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        level->Initialize();
        PlayDownTo(*level, static_cast<std::size_t>(GetParam()));
        MakeStuck(*level);
        // Confirms the starting point: if a pair were still solvable, a reshuffle that did nothing
        // would pass the check below.
        ASSERT_FALSE(HasSolvablePair(*level));
        const auto remainingBefore = level->remainingTiles().size();

        LevelReshuffler(*level).Reshuffle();
        EXPECT_TRUE(HasSolvablePair(*level));
        EXPECT_EQ(level->remainingTiles().size(), remainingBefore);
        // One call counts as one reshuffle, however many tries it ran inside.
        EXPECT_EQ(level->reshufflesCount, 1);
        EXPECT_EQ(level->selectedTile(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(RemainingTiles, StuckBoardTest, ::testing::Values(8, 30, 60, 100));

TEST(LevelReshufflerTest, tilesWhosePlaceMattersStayAndBoosterTilesKeepTheirPlace) {
    // Multi, ice, moves-changer and fogged tiles keep their place; booster tiles are left
    // alone entirely; a fixer add-on does not pin its tile.
    const std::string text = LevelText({{},
                                        {"h m s i s C2 s h", "s s s+F s f s s s", "s s s s s s s s"},
                                        {"_ s s s s s s", "_ s s s s s s"}});
    // Collected over all seeds, since a single reshuffle may happen to put the tile back where it
    // was.
    bool fixerMoved = false;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        level->Initialize();
        std::map<std::string, Position> pinned;
        for (const Tile* tile : level->remainingTiles()) {
            const std::string kind = tile->shortClassName();
            const bool fogged = tile->addOn() && tile->addOn()->shortClassName() == "FogAddOn";
            // Any kind other than a standard tile is expected to stay, and so is a standard tile
            // under fog.
            if (kind != "StandardTile" || fogged) pinned[tile->name] = PlaceOf(*tile);
        }
        // The third cell of the second row on layer 1. The pointer is used again after the
        // reshuffle, which moves this tile object and does not replace it.
        const Tile* fixer = level->GetLayer(1)->GetTileAtPosition(4, 2);
        const Position fixerBefore = PlaceOf(*fixer);

        LevelReshuffler(*level).Reshuffle();
        for (const Tile* tile : level->remainingTiles()) {
            if (pinned.contains(tile->name)) {
                EXPECT_EQ(PlaceOf(*tile), pinned.at(tile->name)) << tile->name;
            }
        }
        if (PlaceOf(*fixer) != fixerBefore) fixerMoved = true;
    }
    EXPECT_TRUE(fixerMoved);
}

TEST(LevelReshufflerTest, whenNoTryReachesTheTargetTheBestTryIsKept) {
    // An odd number of tiles: every re-deal leaves one over, so every try runs and the
    // board must end as the best of them, not as the last.
    const std::string text = FixtureText("odd.json");
    // Shows at the end that at least one seed reached the branch where an earlier try had to be
    // put back.
    bool keptAnEarlierTry = false;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Services::SharedRandom().Seed(static_cast<std::uint64_t>(seed));
        auto level = MakeLevel(text);
        level->Initialize();
        PlayDownTo(*level, 31);
        MakeStuck(*level);

        const auto result = LevelReshuffler(*level).Reshuffle();
        // As many outcomes as tries means that no try ended the search early. It also has to hold
        // before keptTry is used as an index.
        ASSERT_EQ(static_cast<int>(result.outcomes.size()), result.tries);
        const auto& kept = result.outcomes.at(static_cast<std::size_t>(result.keptTry));
        // Ties are allowed: no try may be better than the kept one, but others may equal it.
        for (const auto& outcome : result.outcomes) EXPECT_FALSE(outcome.BetterThan(kept));
        // If the last try is the best, the board already shows it; only an earlier one has to be
        // restored.
        if (result.keptTry != result.tries - 1) {
            keptAnEarlierTry = true;
            // The dealer's counts now describe the board that was put back, so tiles made
            // during play still get the icons that are really least used.
            std::array<int, Level::ICON_NUMBERS_COUNT> counts{};
            // Each tile weighs in with the solves it needs, not with 1, because the dealer counts
            // solves per icon.
            for (const Tile* tile : level->remainingTiles())
                if (const auto* icon = dynamic_cast<const IconTile*>(tile))
                    counts[static_cast<std::size_t>(icon->iconNumber)] += tile->requiredSolveCount;
            EXPECT_EQ(level->levelInitializer().iconNumberCounts(), counts);
        }

        // The board shows the kept try, and it is sound: every tile where its cells say.
        EXPECT_EQ(HasSolvablePair(*level), kept.hasSolvablePair);
        EXPECT_EQ(static_cast<int>(level->solvableTiles().size()), kept.solvableCount);
        // Looks each tile up through its layer's cells, which catches a tile whose own coordinates
        // and whose layer disagree after the board was restored.
        for (const Tile* tile : level->remainingTiles())
            EXPECT_EQ(tile->layer()->GetTileAtPosition(tile->x(), tile->y()), tile) << tile->name;
        EXPECT_NO_THROW(level->Validate(true));
    }
    EXPECT_TRUE(keptAnEarlierTry);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Deal::Testing
