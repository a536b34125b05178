/*
 * Routes an icon won outside the board to the tile controller that pays icons of its kind, and
 * pays directly when that controller does not exist. Either branch takes care of both the icon and
 * its bonus, so a caller must not credit anything itself.
 */
#include "Main/View/Common/IconPayOut.h"

#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Controller/Tiles/TimeBombTileController.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Main::View::Common {

using Game::Controller::ControllerSingletons;
using Game::Controller::Tiles::MovesBombTileController;
using Game::Controller::Tiles::TimeBombTileController;

// Taken from the board's clock controller, so the direct payment below cannot drift from that
// constant.
int IconPayOut::TimeIconSeconds() { return TimeBombTileController::TIME_BONUS_SECONDS; }

Engine::GameObject* IconPayOut::CloneUnderLevelView(const Engine::GameObject& original) {
    auto* levelView = Game::View::LevelView::instance();
    if (!levelView) return nullptr;
    const Engine::Vector3 at = original.GetTransform().Position();
    Engine::GameObject& clone = Engine::Instantiate(original, &levelView->GetGameObject(), true);
    clone.GetTransform().SetPosition(at);
    clone.SetActive(true);
    Shared::View::SortingLayers::Set(clone, Shared::View::SortingLayers::LEVEL_ELEVATED);
    return &clone;
}

void IconPayOut::SendMovesIcon(Game::View::LevelView& levelView, Engine::GameObject& icon, int count) {
    // The return matters: the controller has taken over icon and count, and falling through would
    // destroy the icon and pay a second time.
    if (auto* moves = ControllerSingletons::TryInstance<MovesBombTileController>()) {
        moves->SolveMovesIcon(icon, count);
        return;
    }
    Shared::Model::Log::Of<IconPayOut>().Warning("No MovesBombTileController - " + std::to_string(count) + " moves given without their flight");
    Engine::Destroy(&icon);
    // Added straight to the level, with no queued step as nothing is in flight. With no level the
    // moves are dropped.
    if (auto* level = levelView.level()) level->bonusMovesCount += count;
}

Engine::Routine IconPayOut::SolveTimeIconCo(Game::View::LevelView& levelView, Engine::Ref<Engine::GameObject> icon) {
    if (auto* clocks = ControllerSingletons::TryInstance<TimeBombTileController>()) {
        co_await clocks->SolveTimeIconCo(icon);
        co_return;
    }
    Shared::Model::Log::Of<IconPayOut>().Warning("No TimeBombTileController - a clock's seconds given without its flight");
    if (Engine::GameObject* clone = icon.Get()) Engine::Destroy(clone);
    if (auto* level = levelView.level()) level->GiveTimeBonus(TimeIconSeconds());
}

}  // namespace Tavorin::Tessaro::Main::View::Common
