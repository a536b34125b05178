#pragma once
// The competition has ended: its one button closes the popup and goes back to the map. Only
// the level event's counters show above it, without their add buttons, as over the level
// event's own end. Kept ready for a competition that ends while the player looks on; the
// results wait and the ranking cover the ends the game shows today.
#include "Main/View/Common/LevelEventEndPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup {

class OrbEventOverPopupView final : public Common::LevelEventEndPopupView {
public:
    OrbEventOverPopupView();
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup
