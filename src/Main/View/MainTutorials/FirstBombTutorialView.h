#pragma once
// Map level 6 brings the first booster: while it is the current level, its level-start popup
// shows one step framing the booster hero it fixes, over the popup's disabled buttons, until a
// cover tap. The popup of an earlier level opened meanwhile is refused.
#include "Engine/Scene/Ref.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Main::View::PlayPopup {
class PlayPopupView;
}

namespace Tavorin::Tessaro::Main::View::MainTutorials {

class FirstBombTutorialView final : public Tessaro::Tutorials::View::TutorialView {
public:
    static constexpr int LEVEL_NUMBER = 6;

    // The level-start popup explained.
    Engine::Ref<PlayPopup::PlayPopupView> playPopupView;

    bool StartTutorial() override;
    void ClickCoverPressed() override;
};

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
