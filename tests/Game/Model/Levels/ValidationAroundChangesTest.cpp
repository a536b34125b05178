// Validation looks only at the neighbours of changed tiles, and while the dealer plays, the
// level brings its free and remaining tiles up to date from those alone. Both must agree with
// a validation of the whole board after any change: a tile removed, put back or moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Deal/DealTestSupport.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BlockingTile.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

using Testing::SwapPlaces;
using Tiles::Tile;

struct Flags {
    bool accessible, blockedLeft, blockedRight, fullyVisible, fullyCovered, originalIsAccessible;
    bool operator==(const Flags&) const = default;
};

struct BoardState {
    std::vector<Flags> flags;  // of every tile on the board, in the level's tile order
    std::vector<Tile*> remaining, accessible, removed;
    bool operator==(const BoardState&) const = default;
};

BoardState Capture(const Level& level, bool withRemoved) {
    BoardState state;
    for (Tile* tile : level.allTiles()) {
        if (tile->removed() || !tile->layer()) continue;
        const auto* blocking = dynamic_cast<const Tiles::BlockingTile*>(tile);
        state.flags.push_back({tile->isAccessible(), tile->isBlockedLeft(), tile->isBlockedRight(), tile->isFullyVisible(),
                               tile->isFullyCovered(), blocking && blocking->originalIsAccessible});
    }
    state.remaining = level.remainingTiles();
    state.accessible = level.accessibleTiles();
    // While the dealer plays, the removed tiles wait for the end of the play.
    if (withRemoved) state.removed = level.removedTiles();
    return state;
}

// One random change: mostly a removal, sometimes a tile put back or two tiles swapped.
void ChangeOneTile(Level& level) {
    auto& random = Engine::Services::SharedRandom();
    const auto& tiles = level.allTiles().items();
    Tile* tile = tiles[static_cast<std::size_t>(random.Range(0, static_cast<int>(tiles.size())))];
    if (!tile->layer() || tile->layer()->index == 0) return;
    const int kind = random.Range(0, 10);
    if (kind < 6) {
        tile->SetRemoved(true);
    } else if (kind < 8) {
        // Put back only where no moved tile has taken its cells since.
        bool ownCells = true;
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) ownCells = ownCells && tile->layer()->GetCell(tile->x() + dx, tile->y() + dy) == tile;
        if (ownCells) tile->Reset();
    } else {
        Tile* other = tiles[static_cast<std::size_t>(random.Range(0, static_cast<int>(tiles.size())))];
        if (other != tile && other->layer() && other->layer()->index > 0 && !other->removed() && !tile->removed())
            SwapPlaces(*tile, *other);
    }
}

class ValidationAroundChangesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ValidationAroundChangesTest, agreesWithAWholeBoardValidationAfterEveryChange) {
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Services::SharedRandom().Seed(17);
    auto level = Deal::Testing::MakeLevel(Deal::Testing::FixtureText(GetParam()));
    for (const bool dealing : {false, true}) {
        SCOPED_TRACE(dealing ? "while the dealer plays" : "in play");
        level->Reset();
        level->DeferDerivedTileSets(dealing);
        for (int step = 0; step < 150; ++step) {
            // Some steps change several tiles before the board is looked at again.
            for (int change = step % 3; change >= 0; --change) ChangeOneTile(*level);
            level->Validate(false);
            const BoardState aroundChanges = Capture(*level, !dealing);
            level->Validate(true);
            ASSERT_EQ(aroundChanges, Capture(*level, !dealing)) << "step " << step;
        }
        level->DeferDerivedTileSets(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ValidationAroundChangesTest,
                         ::testing::Values("nominal.json", "pyramid.json", "towers.json", "mixed.json"));

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
