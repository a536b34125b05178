/*
 * Sells a reshuffle: the press gives PayAndContinue the price, the reason and a callback that
 * resumes the level before reshuffling it.
 */
#include "Main/View/OutOfFreeTilesPopup/OutOfFreeTilesPopupView.h"

#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Main::View::OutOfFreeTilesPopup {

void OutOfFreeTilesPopupView::ButtonPayPressed() {
    PayAndContinue(diamondsPrice, PayReason::OutOfFreeTiles, {}, [](Game::View::LevelView& levelView) {
        levelView.Continue();
        levelView.Reshuffle();
    });
}

}  // namespace Tavorin::Tessaro::Main::View::OutOfFreeTilesPopup
