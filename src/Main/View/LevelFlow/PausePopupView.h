#pragma once
// The pause of a running level: its close button resumes, leaving gives the level up.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class PausePopupView final : public StandInPopupView {
public:
    PausePopupView() { reason = "The level waits for you."; }
    std::string title() const override { return "Paused"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
