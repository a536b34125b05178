#pragma once
// The offer of a timed level whose time ran out: 30.99 more seconds for diamonds.
#include "Main/View/Common/MissingGoalsEndPopupView.h"

namespace Tavorin::Tessaro::Main::View::TimeOverPopup {

class TimeOverPopupView final : public Common::MissingGoalsEndPopupView {
public:
    static constexpr double CONTINUE_SECONDS = 30.99;
    int diamondsPrice = DEFAULT_DIAMONDS_PRICE;

    void ButtonPayPressed();

protected:
    void PayPressed() override { ButtonPayPressed(); }
};

}  // namespace Tavorin::Tessaro::Main::View::TimeOverPopup
