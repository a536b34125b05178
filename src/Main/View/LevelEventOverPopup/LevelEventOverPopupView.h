#pragma once
// The level event has ended: its one button closes the popup and goes back to the map. Only
// the level event's balloons show above it, without their add button.
#include "Main/View/Common/LevelEventEndPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup {

class LevelEventOverPopupView final : public Common::LevelEventEndPopupView {
public:
    LevelEventOverPopupView();
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventOverPopup
