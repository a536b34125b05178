#pragma once
// Every booster as a card on its reel: three reels of three places. Opened from the map with
// the cards' bars filling up once it is open, and again without when the details close.
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewBoosterView.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup {

class BoostersOverviewPopupView final : public PopupView {
public:
    // Set by the opener.
    bool animateCardsProgress = false;

    BoostersOverviewPopupView();

    void Open() override;
    void OpenFinished() override;

    // The card of place `indexOnReel` on reel `reelIndex`, or null.
    BoostersOverviewBoosterView* GetBoosterOverviewBoosterView(int reelIndex, int indexOnReel) const;
    // Every card below the popup, hidden ones too, as of the last opening.
    std::vector<BoostersOverviewBoosterView*> boosterOverviewBoosterViews() const;

private:
    std::vector<Engine::Ref<BoostersOverviewBoosterView>> boosterOverviewBoosterViews_;
};

}  // namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup
