#pragma once
// The end of a lost map level: pays the floor-tile coins, shows the chest filling and offers
// "Try Again", which replays the level, or, while the Moves booster waits for its first
// upgrade, "Continue" to the map. Its close button leads to the map.
#include "Engine/Audio/AudioClip.h"
#include "Main/View/Common/LevelEndPopupViewBase.h"

namespace Tavorin::Tessaro::Main::View::LostPopup {

class LostPopupView final : public Common::LevelEndPopupViewBase {
public:
    Engine::AudioClip lostSound;

    LostPopupView();
    LostPopupView(const LostPopupView& other) = default;

    void Open() override;
    void ContinueButtonPressed() override;
    void ClosePressed() override;

    // Decided when the buttons show: the continue button leads to the map.
    bool continueToMap() const { return continueToMap_; }
    // The Moves booster is at its first level with an upgrade waiting.
    static bool MovesBoosterWaitsForFirstUpgrade();

protected:
    void ShowButtons(bool show) override;

private:
    bool continueToMap_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::LostPopup
