#pragma once
// One goal's icon with its remaining count and check mark, centred with its siblings under
// their parent. The level screen's goal panel and the level-end popups derive from it.
#include <string>
#include <vector>

#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Goals {
class Goal;
}
namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Main::View::Common {

class GoalView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    using Goal = Game::Model::Goals::Goal;
    using Level = Game::Model::Levels::Level;

    static constexpr float SOLVE_ANIMATION_DURATION = 3;
    struct Parts {
        static constexpr const char* GOAL_TEXT = "Goal Text";
        static constexpr const char* GOAL_ICON = "Goal Icon";
        static constexpr const char* CHECK_ICON = "CheckIcon";
    };

    int distanceBetweenIcons = 160;
    std::string keyGoalSprite;
    std::vector<std::string> clearGoalSprites;  // by the clear goal's number
    std::string tilesGoalSprite;

    // Shown and named after its goal when the level has one for this view's number, else
    // hidden and named "Goal" + the number. Null logs and changes nothing.
    void Refresh(const Level* level);
    virtual void Refresh(const Goal& goal);
    virtual void RefreshEvents(const Goal& goal);
    void RefreshText(const Goal& goal);
    void RefreshIcon(const Goal& goal);
    void RefreshCheck(const Goal& goal);
    void RefreshPositon();
    // The sprite for the goal's class; empty (with a warning) for a clear goal number that has
    // no sprite. A goal of another class throws "Unknwon Goal: " + its class.
    std::string GetSpriteForGoal(const Goal& goal) const;
    // The goal controller's solve effect on this view for 3 s; null without one.
    Engine::GameObject* PlaySolveAnimation();

    // The x of a goal view among `count` ones `distance` apart, centred on 0.
    static int PositionX(int goalNumber, int count, int distance);

    int goalNumber() const { return goalNumber_; }
    int totalGoalsCount() const { return totalGoalsCount_; }
    Engine::TextLabel* goalText() const { return goalText_.Get(); }
    Engine::Image* goalIcon() const { return goalIcon_.Get(); }
    Engine::GameObject* checkIcon() const { return checkIcon_.Get(); }

protected:
    void Awake() override;

private:
    int goalNumber_ = 0;
    int totalGoalsCount_ = 0;
    Engine::Ref<Engine::TextLabel> goalText_;
    Engine::Ref<Engine::Image> goalIcon_;
    Engine::Ref<Engine::GameObject> checkIcon_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
