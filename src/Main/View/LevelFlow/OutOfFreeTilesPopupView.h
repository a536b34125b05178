#pragma once
// The continue offer of a board without free tiles; leaving ends the level as lost.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class OutOfFreeTilesPopupView final : public StandInPopupView {
public:
    OutOfFreeTilesPopupView() : StandInPopupView(true) { reason = "No tile is free any more."; }
    std::string title() const override { return "No free tiles"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
