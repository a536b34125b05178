#pragma once
// The continue offer of a board without a solvable pair; leaving ends the level as lost.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class NoMoreSolvableTilesPopupView final : public StandInPopupView {
public:
    NoMoreSolvableTilesPopupView() : StandInPopupView(true) { reason = "No pair can be solved any more."; }
    std::string title() const override { return "No more pairs"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
