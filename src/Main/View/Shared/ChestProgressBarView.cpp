/*
 * Books the finished level into the current chest and gives the bar its values from before and
 * after. Both checks come before the chest is touched, so a throw changes nothing.
 */
#include "Main/View/Shared/ChestProgressBarView.h"

#include <stdexcept>

#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

using ::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest;

void ChestProgressBarView::Initialize() {
    const auto* levelView = Game::View::LevelView::instance();
    if (!levelView) throw std::logic_error("level view not initialized, yet");
    const auto* level = levelView->level();
    if (!level) throw std::logic_error("No level set");
    currentChest_ = &CurrentChest::FindOrInitialze();
    progressMax = currentChest_->progressTrigger();
    // Has to be read before the increase, which changes the chest; otherwise the bar would have no
    // earlier value to start from.
    progressBefore = currentChest_->progress();
    triggerReached_ = currentChest_->IncreaseProgressForLevel(*level);
    progressAfter = currentChest_->progress();
    currentChest_->Save();
    InitProgressBar();
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
