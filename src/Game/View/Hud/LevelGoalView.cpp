/*
 * Adds a solved mark to the common goal view and forwards the goal's events to the GoalController.
 * Which events are subscribed depends on the goal's concrete type, and the handlers capture
 * nothing of the view: each looks up the controller when its event fires. The subscriptions live
 * in goalSubscriptions_ and are replaced as a whole on each RefreshEvents.
 */
#include "Game/View/Hud/LevelGoalView.h"

#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/GoalController.h"
#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Goals/KeyGoal.h"
#include "Game/Model/Goals/TilesGoal.h"
#include "Game/View/Hud/HudChildren.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View::Hud {

namespace {

// Looked up on every event: the controller goes with its scene, and the registry then finds
// the new one. A level scene without one plays no collection (logged once per event).
Controller::GoalController* FindGoalController() {
    auto* controller = Controller::ControllerSingletons::TryInstance<Controller::GoalController>();
    if (!controller) Shared::Model::Log::Of<LevelGoalView>().Warning("No GoalController - the goal's change is not played");
    return controller;
}

}  // namespace

void LevelGoalView::Awake() {
    GoalView::Awake();
    solvedChild_ = &RequiredChild(*this, Parts::GOAL_SOLVED);
}

// Dropping the subscriptions first means no goal event is handled for a view whose base is already
// being torn down.
void LevelGoalView::OnDestroy() {
    goalSubscriptions_.clear();
    GoalView::OnDestroy();
}

void LevelGoalView::Refresh(const Goal& goal) {
    GoalView::Refresh(goal);
    RefreshSolved(goal);
}

// Set both ways, so the mark goes away again if the goal stops being reached. Awake must have run,
// as it finds solvedChild_.
void LevelGoalView::RefreshSolved(const Goal& goal) { solvedChild_->SetActive(goal.reached()); }

void LevelGoalView::RefreshEvents(const Goal& constGoal) {
    // Subscribing to the goal's events changes nothing of the goal itself.
    Goal& goal = const_cast<Goal&>(constGoal);
    goalSubscriptions_.clear();
    // Tiles and key goals use the same count event but call different controller methods. A clear
    // goal reports single floor tiles instead, solved and unsolved, and so needs two
    // subscriptions. A goal of another type gets none.
    if (dynamic_cast<Model::Goals::TilesGoal*>(&goal)) {
        goalSubscriptions_.push_back(goal.OnRemainingCountChanged.Subscribe([](Goal& changed) {
            if (auto* controller = FindGoalController()) controller->OnTilesGoalChanged(changed);
        }));
    } else if (auto* clear = dynamic_cast<Model::Goals::ClearGoal*>(&goal)) {
        goalSubscriptions_.push_back(clear->OnFloorTileSolved.Subscribe([](Model::Tiles::FloorTile& tile) {
            if (auto* controller = FindGoalController()) controller->OnFloorTileSolved(tile);
        }));
        goalSubscriptions_.push_back(clear->OnFloorTileUnsolved.Subscribe([](Model::Tiles::FloorTile& tile) {
            if (auto* controller = FindGoalController()) controller->OnFloorTileUnsolved(tile);
        }));
    } else if (dynamic_cast<Model::Goals::KeyGoal*>(&goal)) {
        goalSubscriptions_.push_back(goal.OnRemainingCountChanged.Subscribe([](Goal& changed) {
            if (auto* controller = FindGoalController()) controller->OnKeyGoalChanged(changed);
        }));
    }
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
