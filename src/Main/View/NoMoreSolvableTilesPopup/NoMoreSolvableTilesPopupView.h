#pragma once
// The offer of a board without a solvable pair: a joker bomb for diamonds.
#include "Main/View/Common/MissingGoalsEndPopupView.h"

namespace Tavorin::Tessaro::Main::View::NoMoreSolvableTilesPopup {

class NoMoreSolvableTilesPopupView final : public Common::MissingGoalsEndPopupView {
public:
    int diamondsPrice = DEFAULT_DIAMONDS_PRICE;

    void BuyJokerBomb();

protected:
    void PayPressed() override { BuyJokerBomb(); }
};

}  // namespace Tavorin::Tessaro::Main::View::NoMoreSolvableTilesPopup
