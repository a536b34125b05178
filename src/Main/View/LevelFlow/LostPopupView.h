#pragma once
// The end of a lost map level; leaving returns to the map.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class LostPopupView final : public StandInPopupView {
public:
    LostPopupView() : StandInPopupView(true) { reason = "The level is lost."; }
    std::string title() const override { return "Level failed"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
