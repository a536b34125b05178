#pragma once
// The first time a booster other than Moves arms its bomb, one step tells what the booster
// does, with its character beside the bubble, over the blocked board (the bomb waits to be
// fired or re-aimed). A cover tap ends it and clears the booster's new mark, so it shows once
// per booster.
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Main::View::MainTutorials {

class BoosterFirstTimeTutorialView final : public Tessaro::Tutorials::View::TutorialView {
public:
    // The first step, whose CHARACTER (TutorialStepView::Parts) holds the booster's character.
    struct Parts {
        static constexpr const char* FIRST_STEP = "Step1";
    };

    // The booster of the trigger.
    Game::Model::Boosters::Booster* booster = nullptr;
    // Where the booster's character stands, beside the bubble.
    Engine::Ref<Engine::GameObject> characterChild;
    Engine::Ref<Engine::TextLabel> speechBubbleText;

    bool StartTutorial() override;
    void ClickCoverPressed() override;

protected:
    void Awake() override;
};

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
