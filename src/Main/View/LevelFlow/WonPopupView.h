#pragma once
// The end of a won map level; leaving returns to the map.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class WonPopupView final : public StandInPopupView {
public:
    WonPopupView() { reason = "Well done!"; }
    std::string title() const override { return "Level complete"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
