#pragma once
// The Moves booster's first upgrade, walked through on the map by the real screens: step 1
// points at the map's boosters button, step 2 at the Moves card of the overview (reel 2,
// place 0), step 3 at the details' upgrade button, step 4 explains the upgrade and waits for a
// cover tap, step 5 points at the details' close button, whose press ends it. Each press lands
// on the real button: the step fades first, then the button does its own work. A step over a
// popup waits `showDelay` after the popup began to open, so it never points into the opening
// animation; during that wait the cover swallows every tap.
//
// The popups are told apart by type: only the overview opening at step 1 and the details at
// step 2 move the script on; any other popup opening then (a purchase result, a queued popup)
// is left alone. A popup that does not come within POPUP_WAIT_SECONDS cancels the tutorial, so
// the map never stays covered.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Tutorials/View/TutorialView.h"

namespace Tavorin::Tessaro::Main::View {
class PopupView;
}

namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup {
class BoostersOverviewPopupView;
}

namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup {
class BoosterDetailsPopupView;
}

namespace Tavorin::Tessaro::Main::View::MainTutorials {

class BoosterUpgradeTutorialView final : public Tessaro::Tutorials::View::TutorialView {
public:
    using ButtonClickInterceptor = Tessaro::Tutorials::View::ButtonClickInterceptor;
    // The Moves booster's place in the overview.
    static constexpr int MOVES_REEL = 2;
    static constexpr int MOVES_PLACE = 0;
    // From the upgrade press to the explanation: the level has risen by then.
    static constexpr float EXPLANATION_DELAY = 2;
    static constexpr float POPUP_WAIT_SECONDS = 10;

    float showDelay = 1.2f;
    // The details' upgrade button, once intercepted.
    Engine::Ref<Engine::Button> upgradeButtonButton;

    bool StartTutorial() override;
    void ClickCoverPressed() override;
    void BoostersOverviewButtonPressed(ButtonClickInterceptor& interceptor);
    void OpenBoosterDetailsInterceptor(ButtonClickInterceptor& interceptor);
    void UpgradeButtonPressed(ButtonClickInterceptor& interceptor);
    void BoosterDetailsClosedInterceptor(ButtonClickInterceptor& interceptor);
    void OnOpenPopup(PopupView& popupView);

protected:
    void Cancelled() override;

private:
    // Where the walk through stands; each press and each popup acts once, in its phase.
    enum class Phase {
        Starting,
        OverviewButton,
        OpeningOverview,
        PreparingCard,
        Card,
        OpeningDetails,
        PreparingUpgrade,
        UpgradeButton,
        Upgrading,
        Explanation,
        CloseButton,
        Closing,
    };

    Engine::Routine ShowFirstStepCo();
    Engine::Routine BoostersOverviewButtonPressedCo(ButtonClickInterceptor& interceptor);
    Engine::Routine ShowCardStepCo(BoostersOverviewPopup::BoostersOverviewPopupView& overview);
    Engine::Routine OpenBoosterDetailsInterceptorCo(ButtonClickInterceptor& interceptor);
    Engine::Routine ShowUpgradeStepCo();
    Engine::Routine UpgradeButtonPressedCo(ButtonClickInterceptor& interceptor);
    Engine::Routine ShowCloseWindowStepCo();
    Engine::Routine BoosterDetailsClosedInterceptorCo(ButtonClickInterceptor& interceptor);
    // Waits for the popup the last press opens; cancels the tutorial when it does not come.
    Engine::Routine WaitForPopupCo(Phase waitingIn, const char* popupName);

    Phase phase_ = Phase::Starting;
    Engine::Subscription onOpenPopup_;
};

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
