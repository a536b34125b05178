/*
 * Tallies the icons on the level's remaining icon tiles and picks the rarest number within its
 * icon range.
 */
#include "Game/Model/Levels/LeastUsedIcon.h"

#include <vector>

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/TileKind.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

int LeastUsedIcon(const Level& level) {
    // Past this check counts has at least one slot, so slot 0 exists.
    if (level.maxIconNumber < level.minIconNumber) return level.minIconNumber;
    // Slots are shifted by the minimum: with a range of 3 to 7, icon 5 counts in slot 2.
    std::vector<int> counts(static_cast<std::size_t>(level.maxIconNumber - level.minIconNumber + 1), 0);
    for (const auto* tile : level.remainingTiles()) {
        const auto* icon = Tiles::TileAs<const Tiles::IconTile>(tile);
        if (icon && icon->iconNumber >= level.minIconNumber && icon->iconNumber <= level.maxIconNumber) {
            ++counts[static_cast<std::size_t>(icon->iconNumber - level.minIconNumber)];
        }
    }
    std::size_t least = 0;
    for (std::size_t i = 1; i < counts.size(); ++i)
        if (counts[i] < counts[least]) least = i;
    return level.minIconNumber + static_cast<int>(least);
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
