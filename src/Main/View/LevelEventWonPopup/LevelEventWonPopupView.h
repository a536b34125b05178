#pragma once
// Every level of the level event's map is won: its one button goes back to the map, which
// closes every popup on the way.
#include "Main/View/Common/LevelEventEndPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup {

class LevelEventWonPopupView final : public Common::LevelEventEndPopupView {
public:
    LevelEventWonPopupView() : LevelEventEndPopupView(false) {}
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventWonPopup
