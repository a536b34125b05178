#pragma once
// The offer of a board without free tiles: a reshuffle for diamonds.
#include "Main/View/Common/MissingGoalsEndPopupView.h"

namespace Tavorin::Tessaro::Main::View::OutOfFreeTilesPopup {

class OutOfFreeTilesPopupView final : public Common::MissingGoalsEndPopupView {
public:
    int diamondsPrice = DEFAULT_DIAMONDS_PRICE;

    void ButtonPayPressed();

protected:
    void PayPressed() override { ButtonPayPressed(); }
};

}  // namespace Tavorin::Tessaro::Main::View::OutOfFreeTilesPopup
