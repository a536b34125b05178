/*
 * Adds the treasure's seconds to the stored total of one level and saves that progress record, so
 * the extra time outlasts the treasure; a debug line logs the new total.
 */
#include "Shared/Model/Chests/ExtraTimeTreasure.h"

#include "Game/Model/Levels/LevelProgress.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

void ExtraTimeTreasure::CollectOnce() {
    auto& progress = Game::Model::Levels::LevelProgress::FindOrInitializeByLevelNumber(levelNumber_);
    progress.totalSeconds += extraSeconds_;
    progress.Save();
    Log("ExtraTimeTreasure").Debug("Increased totalSeconds for level " + std::to_string(levelNumber_) + " to " +
                                   std::to_string(progress.totalSeconds));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
