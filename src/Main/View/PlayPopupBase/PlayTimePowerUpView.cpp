/*
 * Turns the clock icons of the start animation into clones that fly off one after another. StepCo
 * clones them first, then hides the animation's child, gives the seconds of missing icons directly
 * through the level and sends the clones off. ApplyThroughLevel gives the whole bonus at once
 * instead.
 */
#include "Main/View/PlayPopupBase/PlayTimePowerUpView.h"

#include <string>
#include <vector>

#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/PowerUpStartAnimationView.h"
#include "Game/View/LevelView.h"
#include "Main/View/Common/IconPayOut.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

using Common::IconPayOut;

Engine::Routine PlayTimePowerUpView::StepCo(Game::View::LevelView& levelView, Engine::GameObject& child) {
    std::vector<Engine::Ref<Engine::GameObject>> clones;
    int missing = 0;
    for (int i = 1; i <= TIME_POWER_UPS_COUNT; ++i) {
        const Engine::GameObject* icon =
            child.FindChild(Game::View::Hud::PowerUpStartAnimationView::Parts::ICON + std::to_string(i));
        Engine::GameObject* clone = icon ? IconPayOut::CloneUnderLevelView(*icon) : nullptr;
        if (clone)
            clones.emplace_back(clone);
        else
            ++missing;
    }
    child.SetActive(false);
    // With one of three icons missing and 4 seconds per icon, 4 seconds are given here and the two
    // clones bring the rest.
    if (missing > 0) {
        Shared::Model::Log::Of<PlayTimePowerUpView>().Error(std::to_string(missing) +
                                                            " clock icons missing in the start animation - their seconds come without");
        if (auto* level = levelView.level()) level->GiveTimeBonus(missing * IconPayOut::TimeIconSeconds());
    }
    // The level view can go during the waits below, so a handle is checked before each clone.
    Engine::Ref<Game::View::LevelView> view(&levelView);
    for (std::size_t i = 0; i < clones.size(); ++i) {
        if (!view) co_return;
        if (i + 1 < clones.size()) {
            // The level view runs them: it goes with the level, the main view would outlive it.
            view->StartRoutine(IconPayOut::SolveTimeIconCo(*view, clones[i]));
            co_await Engine::WaitForSeconds{ICONS_APART_SECONDS};
        } else {
            // Waiting for the last clone keeps the step running until that one is done; three
            // clones start at 0, 0.3 and 0.6 s.
            co_await IconPayOut::SolveTimeIconCo(*view, clones[i]);
        }
    }
}

void PlayTimePowerUpView::ApplyThroughLevel(Game::View::LevelView& levelView) {
    if (auto* level = levelView.level()) level->GiveTimeBonus(TIME_POWER_UPS_COUNT * IconPayOut::TimeIconSeconds());
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
