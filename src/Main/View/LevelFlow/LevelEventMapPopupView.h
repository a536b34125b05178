#pragma once
// The level event's map, opened at the end of a level-event level; leaving returns to the map.
#include "Main/View/LevelFlow/StandInPopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

class LevelEventMapPopupView final : public StandInPopupView {
public:
    LevelEventMapPopupView() { reason = "On to the next level of the event."; }
    std::string title() const override { return "Level event"; }
    void Leave() override;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
