/*
 * Raises the stored move allowance of one level by one, saves the level's progress record and only
 * then reports the extra move to tracking and the log.
 */
#include "Shared/Model/Chests/ExtraMoveTreasure.h"

#include "Game/Model/Levels/LevelProgress.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

void ExtraMoveTreasure::CollectOnce() {
    auto& progress = Game::Model::Levels::LevelProgress::FindOrInitializeByLevelNumber(levelNumber_);
    // The change is made to the progress record and saved, so it outlasts this treasure.
    progress.totalMovesCount += 1;
    progress.Save();
    Trackings::Tracking::instance().TrackExtraMove(levelNumber_);
    Log("ExtraMoveTreasure").Debug("Increased totalMovesCount for level " + std::to_string(levelNumber_) + " to " +
                                   std::to_string(progress.totalMovesCount));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
