#include "Main/View/TimeOverPopup/TimeOverPopupView.h"

#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Main::View::TimeOverPopup {

void TimeOverPopupView::ButtonPayPressed() {
    // The clock has stood still since the level finished; a clock that runs cannot be given
    // its seconds, so nothing is paid then.
    PayAndContinue(
        diamondsPrice, PayReason::TimeOver,
        [](Game::View::LevelView& levelView) { return levelView.level()->pausedCounter > 0; },
        [](Game::View::LevelView& levelView) {
            levelView.level()->InitPausedRemainingSeconds(CONTINUE_SECONDS);
            levelView.Continue();
        });
}

}  // namespace Tavorin::Tessaro::Main::View::TimeOverPopup
