/*
 * Counts how much of a floor-tile goal is left and announces tiles that were uncovered or covered
 * again. Initialize must run first, as Update subtracts the solved counts from the total it sets.
 */
#include "Game/Model/Goals/ClearGoal.h"

#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/FloorTile.h"

namespace Tavorin::Tessaro::Game::Model::Goals {

void ClearGoal::Initialize(Levels::Level& level) {
    if (requiredCount != -1) {
        calculatedRequiredCount = requiredCount;
    } else if (number != 0) {
        calculatedRequiredCount = 0;
        for (const auto* floor : level.allFloorTiles())
            if (floor->goalNumber() == number) ++calculatedRequiredCount;
    } else {
        // Floor tiles of goal 0 are re-placed during play, so the first layer sets the count.
        calculatedRequiredCount = level.layerCount() > 1 ? static_cast<int>(level.GetLayer(1)->allTiles.size()) : 0;
    }
}

void ClearGoal::Update(Levels::Level& level) {
    // With 6 required and matching solved counts of 1, 1 and 2, this ends at 2.
    int remaining = calculatedRequiredCount;
    for (auto* floor : level.allFloorTiles().Snapshot()) {
        if (floor->goalNumber() != number) continue;
        remaining -= floor->solvedCount;
        if (floor->solved() && !floor->isFullyVisible()) {
            OnFloorTileUnsolved.Invoke(*floor);
        } else if (!floor->solved() && !floor->solving && floor->isFullyVisible() && !floor->blocked) {
            // Set before the event, so a later Update does not report the same tile again while
            // solving stays set.
            floor->solving = true;
            OnFloorTileSolved.Invoke(*floor);
        }
    }
    SetRemainingCount(remaining < 0 ? 0 : remaining);
}

}  // namespace Tavorin::Tessaro::Game::Model::Goals
