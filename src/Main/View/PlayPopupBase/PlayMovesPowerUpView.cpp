/*
 * Grants the extra move, normally by way of a flying icon. PrepareStep looks the icon up before
 * the wait, and StepCo clones it and sends the clone off.
 */
#include "Main/View/PlayPopupBase/PlayMovesPowerUpView.h"

#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/PowerUpStartAnimationView.h"
#include "Game/View/LevelView.h"
#include "Main/View/Common/IconPayOut.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

void PlayMovesPowerUpView::PrepareStep(Engine::GameObject& child) {
    icon_ = child.FindChild(Game::View::Hud::PowerUpStartAnimationView::Parts::ICON);
}

Engine::Routine PlayMovesPowerUpView::StepCo(Game::View::LevelView& levelView, Engine::GameObject&) {
    // The icon may be missing from the layout or gone since PrepareStep; both lead to the direct
    // grant below.
    Engine::GameObject* clone = icon_ ? Common::IconPayOut::CloneUnderLevelView(*icon_) : nullptr;
    if (!clone) {
        Shared::Model::Log::Of<PlayMovesPowerUpView>().Error("No move icon in the start animation - adding the move without");
        ApplyThroughLevel(levelView);
        co_return;
    }
    // The count travels with the icon, so bonusMovesCount is not raised here as well; that would
    // grant the move twice.
    Common::IconPayOut::SendMovesIcon(levelView, *clone, MOVES_COUNT);
}

void PlayMovesPowerUpView::ApplyThroughLevel(Game::View::LevelView& levelView) {
    if (auto* level = levelView.level()) level->bonusMovesCount += MOVES_COUNT;
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
