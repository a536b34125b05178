#pragma once
// The chest bar of the level-end popups: it adds the finished level to the current chest and
// shows the chest's progress from before the level.
#include "Main/View/Shared/ProgressBarBaseView.h"
#include "Shared/Model/Chests/CurrentChest.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class ChestProgressBarView final : public ProgressBarBaseView {
public:
    // Advances the current chest by the level view's level and saves it; throws
    // std::logic_error("level view not initialized, yet") without a level view and
    // std::logic_error("No level set") without a level on it, leaving the chest alone.
    void Initialize();

    bool triggerReached() const { return triggerReached_; }
    ::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest* currentChest() const { return currentChest_; }

private:
    bool triggerReached_ = false;
    ::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest* currentChest_ = nullptr;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
