#pragma once
// The continue offer of a timed level whose time ran out; leaving ends the level as lost.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class TimeOverPopupView final : public StandInPopupView {
public:
    TimeOverPopupView() : StandInPopupView(true) { reason = "The time ran out."; }
    std::string title() const override { return "Time is up"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
