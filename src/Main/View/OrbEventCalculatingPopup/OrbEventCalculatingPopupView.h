#pragma once
// The competition has ended and the server is ranking it: the time until the results, after
// which this popup gives way to the ranking. With no competition it gives way at once.
#include "Main/View/Common/CountdownPopupView.h"

namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup {

class OrbEventCalculatingPopupView final : public Common::CountdownPopupView {
public:
    static constexpr const char* RANKING_POPUP = "HighscorePopupView";

protected:
    Engine::DateTime CountdownEnd() const override;
    // Once the results are due the ranking takes over.
    void CountdownReached() override;
};

}  // namespace Tavorin::Tessaro::Main::View::OrbEventCalculatingPopup
