#pragma once
// A goal view of the level screen's goal panel: the popups' goal view with a solved mark, and
// the goal's change events handed to the goal controller, which animates the panel.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/Common/GoalView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelGoalView final : public Main::View::Common::GoalView {
public:
    struct Parts : GoalView::Parts {
        static constexpr const char* GOAL_SOLVED = "GoalSolved";
    };
    LevelGoalView() = default;
    // A clone copies the template's settings; it subscribes to its own goal when refreshed.
    LevelGoalView(const LevelGoalView& other) : GoalView(other) {}
    LevelGoalView& operator=(const LevelGoalView&) = delete;

    using GoalView::Refresh;
    void Refresh(const Goal& goal) override;
    // Subscribes the goal controller to the goal's events; the subscriptions of an earlier
    // refresh go first, so each event has exactly one.
    void RefreshEvents(const Goal& goal) override;
    // "GoalSolved" is shown exactly when the goal is reached.
    void RefreshSolved(const Goal& goal);

    Engine::GameObject* solvedChild() const { return solvedChild_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> solvedChild_;
    std::vector<Engine::Subscription> goalSubscriptions_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
