#pragma once
// The goal panel below the top panel: its children are the goal views, and on every level
// load each is refreshed with the level (the ones beyond its goal count hide).
#include <string>

#include "Engine/Core/Event.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Game::Model::Goals {
class Goal;
}
namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelGoalView;

class LevelGoalContainerView final : public Shared::View::SingletonBaseView<LevelGoalContainerView> {
public:
    // The goal view of the direct child of that name; null (with a warning) when there is none,
    // as for a level with more goals than the panel has views.
    LevelGoalView* GetGoalView(const std::string& goalName) const;
    LevelGoalView* GetGoalView(const Model::Goals::Goal& goal) const;
    void Refresh(const Model::Levels::Level& level);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription levelLoaded_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
