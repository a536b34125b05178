#pragma once
// The first full chest, opened after map level 10 while the Horizontal booster is at its
// first level: the chest popup holds its treasures back while one step explains the chest,
// and goes on with them after a cover tap. Cancelled half way, it lets the chest go on too.
#include "Engine/Scene/Ref.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {
class OpenChestPopupView;
}

namespace Tavorin::Tessaro::Main::View::MainTutorials {

class FirstChestTutorialView final : public Tessaro::Tutorials::View::TutorialView {
public:
    static constexpr float PAUSE_AFTER = 0.5f;
    static constexpr float STEP_AFTER_PAUSE = 1;

    bool StartTutorial() override;
    void ClickCoverPressed() override;

protected:
    void Cancelled() override;

private:
    Engine::Routine ActivateFirstStepCo();
    void SetChestPaused(bool paused);

    Engine::Ref<OpenChestPopup::OpenChestPopupView> chestPopup_;
    bool stepShown_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
