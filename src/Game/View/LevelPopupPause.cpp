/*
 * Turns the opening and closing of popups into a single pause of the level, remembered in
 * pausedDueToPopup_ so that End gives back the clock and the input block once.
 */
#include "Game/View/LevelPopupPause.h"

#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View {

void LevelPopupPause::OnOpenPopup() {
    auto* popupManager = Main::View::PopupManager::instance();
    Model::Levels::Level* level = levelView_.level();
    // Only an opening that leaves exactly 1 popup open pauses; a second one finds 2 and adds no
    // further block.
    if (!popupManager || popupManager->openPopupNames().size() != 1 || !level || level->finished) return;
    LevelView::log().Debug("Pause due to Popup");
    pausedDueToPopup_ = true;
    level->PauseTimer();
    levelView_.BlockInput();
}

void LevelPopupPause::OnClosePopupFinished() {
    auto* popupManager = Main::View::PopupManager::instance();
    const Model::Levels::Level* level = levelView_.level();
    if (!popupManager || popupManager->hasOpenPopups() || !level || level->finished || !pausedDueToPopup_) return;
    LevelView::log().Debug("Unpause due to Popup");
    End();
}

void LevelPopupPause::End() {
    if (!pausedDueToPopup_) return;
    pausedDueToPopup_ = false;
    // The clock needs a level that is still held, but the input block is given back either way.
    if (Model::Levels::Level* level = levelView_.level()) level->UnpauseTimer();
    levelView_.UnblockInput();
}

}  // namespace Tavorin::Tessaro::Game::View
