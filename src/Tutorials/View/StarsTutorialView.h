#pragma once
// A tutorial no rule starts: on a level whose first goal clears floor tiles, once three of
// them are cleared it shows one step, with a button that ends it, over the blocked board. It
// ends with its level (the watch says so), so it never stays the running tutorial of a level
// that is gone.
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Game::Model::Goals {
class ClearGoal;
}

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Tutorials::View {

class StarsTutorialView final : public TutorialView {
public:
    static constexpr int CLEARED_TO_SHOW = 3;

    Game::Model::Levels::Level* level = nullptr;
    Game::Model::Goals::ClearGoal* clearGoal = nullptr;
    int initialRemainingCount = 0;

    // Refused (false) for a level whose first goal clears no floor tiles.
    bool StartTutorial() override;
    // Bound to the step's button.
    void ButtonPressed();

private:
    Engine::Routine WatchCo();
};

}  // namespace Tavorin::Tessaro::Tutorials::View
