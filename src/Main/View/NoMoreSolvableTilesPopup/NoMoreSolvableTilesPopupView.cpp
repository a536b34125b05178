/*
 * Hands PayAndContinue the diamond price, the pay reason and a continuation that resumes the level
 * with a joker bomb.
 */
#include "Main/View/NoMoreSolvableTilesPopup/NoMoreSolvableTilesPopupView.h"

#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Main::View::NoMoreSolvableTilesPopup {

void NoMoreSolvableTilesPopupView::BuyJokerBomb() {
    PayAndContinue(diamondsPrice, PayReason::NoMoreSolvableTiles, {},
                   [](Game::View::LevelView& levelView) { levelView.ContinueWithJokerBomb(); });
}

}  // namespace Tavorin::Tessaro::Main::View::NoMoreSolvableTilesPopup
