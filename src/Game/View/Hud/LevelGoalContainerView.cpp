/*
 * Passes each loaded level on to the goal views below it and finds a single view by goal name. It
 * keeps no list of views but searches its children every time.
 */
#include "Game/View/Hud/LevelGoalContainerView.h"

#include "Game/Model/Goals/Goal.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/LevelGoalView.h"
#include "Game/View/LevelViewEvents.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View::Hud {

void LevelGoalContainerView::Start() {
    levelLoaded_ = LevelViewEvents::instance().OnLevelLoaded.Subscribe([this](Model::Levels::Level& level) { Refresh(level); });
}

void LevelGoalContainerView::OnDestroy() {
    levelLoaded_.Reset();
    SingletonBaseView::OnDestroy();
}

void LevelGoalContainerView::Refresh(const Model::Levels::Level& level) {
    // The qualified call picks the base class overload that takes a level, not the one for a
    // single goal that LevelGoalView overrides.
    for (auto* goalView : GetGameObject().GetComponentsInChildren<LevelGoalView>(true)) goalView->GoalView::Refresh(&level);
}

LevelGoalView* LevelGoalContainerView::GetGoalView(const std::string& goalName) const {
    Engine::GameObject* child = GetGameObject().FindChild(goalName);
    LevelGoalView* view = child ? child->GetComponent<LevelGoalView>() : nullptr;
    if (!view) Shared::Model::Log::Of<LevelGoalContainerView>().Warning("No goal view " + goalName);
    return view;
}

// Works only while the panel's children are named like the goals.
LevelGoalView* LevelGoalContainerView::GetGoalView(const Model::Goals::Goal& goal) const { return GetGoalView(goal.name()); }

}  // namespace Tavorin::Tessaro::Game::View::Hud
