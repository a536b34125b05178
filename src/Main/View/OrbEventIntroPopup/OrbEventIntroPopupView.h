#pragma once
// The competition's introduction: how it works and how long it still runs. Closing it marks
// the intro as seen, which lets the map show the competition's button and levels collect orbs.
// A player with a profile but no name is asked for one first; a player without a profile yet
// (no cloud user) is not held: the intro closes and the name is asked for another time.
#include "Main/View/Common/CountdownPopupView.h"

namespace Tavorin::Tessaro::Main::View::OrbEventIntroPopup {

class OrbEventIntroPopupView final : public Common::CountdownPopupView {
public:
    static constexpr const char* ENTER_NAME_POPUP = "EnterNamePopupView";

    OrbEventIntroPopupView();

    void Close() override;
    // Closes, then plays the current map level unless the name popup holds the intro open.
    void ButtonPressed() override;

protected:
    Engine::DateTime CountdownEnd() const override;
    void CountdownReached() override { Close(); }

private:
    // True while the name popup holds the intro open.
    bool AskForName();
};

}  // namespace Tavorin::Tessaro::Main::View::OrbEventIntroPopup
