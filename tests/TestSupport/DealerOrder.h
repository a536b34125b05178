#pragma once
// Boards played down in the dealer's own order, for the reshuffle's tests and benchmarks:
// the dealer's last pass took the tiles in an order that clears the board, so following it
// reaches any smaller board the deal can lead to.
#include <cstddef>
#include <map>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/Tile.h"

namespace TestSupport {

// Takes pairs off in the dealer's order until `remaining` tiles are left (or the order ends).
inline void PlayDownTo(Tavorin::Tessaro::Game::Model::Levels::Level& level, std::size_t remaining) {
    using Tavorin::Tessaro::Game::Model::Tiles::Tile;
    std::map<const Tile*, int> booked;
    for (const auto& step : level.levelInitializer().lastPassOrder()) {
        if (level.remainingTiles().size() <= remaining) break;
        for (Tile* tile : step)
            if (++booked[tile] >= tile->requiredSolveCount) tile->SetRemoved(true);
        level.Validate(false);
    }
}

// Gives every free icon tile an icon of its own, so no pair is left to take.
inline void MakeStuck(Tavorin::Tessaro::Game::Model::Levels::Level& level) {
    using Tavorin::Tessaro::Game::Model::Levels::Level;
    using Tavorin::Tessaro::Game::Model::Tiles::IconTile;
    int icon = 0;
    for (auto* tile : level.accessibleTiles())
        if (auto* iconTile = dynamic_cast<IconTile*>(tile)) iconTile->iconNumber = icon++ % Level::ICON_NUMBERS_COUNT;
    level.Validate(true);
}

}  // namespace TestSupport
