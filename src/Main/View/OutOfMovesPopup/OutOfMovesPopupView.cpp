/*
 * Sells extra moves for diamonds. Awake keeps the move icon found on the pay button, and BuyMoves
 * gives PayAndContinue a callback that resumes the level and then sends one cloned icon per move.
 */
#include "Main/View/OutOfMovesPopup/OutOfMovesPopupView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/Common/IconPayOut.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OutOfMovesPopup {

void OutOfMovesPopupView::Awake() {
    MissingGoalsEndPopupView::Awake();
    moveIcon_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart(*this, {Parts::PAY_ANCHOR, Parts::MOVE_ICON, Parts::MOVE_ICON});
}

void OutOfMovesPopupView::BuyMoves() {
    PayAndContinue(DIAMONDS_PRICE, PayReason::OutOfMoves, {}, [this](Game::View::LevelView& levelView) {
        levelView.Continue();
        // All five leave at once; each flies a little longer than the one before.
        for (int i = 0; i < MOVES_COUNT; ++i) {
            // Each pass stands for 1 move. If no icon can be cloned, the move goes straight onto
            // the level's bonus count, so a missing picture does not cost the player a paid move.
            Engine::GameObject* icon = moveIcon_ ? Common::IconPayOut::CloneUnderLevelView(*moveIcon_) : nullptr;
            if (icon)
                Common::IconPayOut::SendMovesIcon(levelView, *icon, 1);
            else if (auto* level = levelView.level())
                level->bonusMovesCount += 1;
        }
    });
}

}  // namespace Tavorin::Tessaro::Main::View::OutOfMovesPopup
