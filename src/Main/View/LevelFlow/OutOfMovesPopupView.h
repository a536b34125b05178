#pragma once
// The continue offer of a level that ran out of moves; leaving ends the level as lost.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class OutOfMovesPopupView final : public StandInPopupView {
public:
    OutOfMovesPopupView() : StandInPopupView(true) { reason = "No moves left."; }
    std::string title() const override { return "Out of moves"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
