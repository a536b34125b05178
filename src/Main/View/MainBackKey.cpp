/*
 * Routes one press of the back key through an ordered chain of rules, where the first that matches
 * ends the handling. Popups are asked before the level and the map, so a press never reaches the
 * screen beneath an open popup. Each outcome leaves a debug line.
 */
#include "Main/View/MainBackKey.h"

#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/MainView.h"
#include "Main/View/QuitPopup/QuitPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Map/View/MapView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Main::View {

void MainBackKey::HandleBackButton() {
    const auto& log = MainView::log();
    log.Debug("Escape");
    auto* tutorials = Tutorials::View::TutorialsView::instance();
    if (tutorials && tutorials->tutorialActive()) {
        log.Debug("Skip Escape - Tutorial active");
        return;
    }
    auto* popupManager = PopupManager::instance();
    // The press is dropped, so it cannot fall through to the popup or screen below the one going
    // away.
    if (popupManager && popupManager->hasClosingPopups()) {
        log.Debug("Escape - has closing popups");
        return;
    }
    if (HandleTopmostPopup()) return;
    auto* levelView = Game::View::LevelView::instance();
    // A finished level, or one whose input is blocked, gets no pause popup; the press moves on to
    // the map check.
    if (levelView && levelView->levelViewInitialized() && !levelView->inputBlocked() && levelView->level() &&
        !levelView->level()->finished) {
        log.Debug("Escape - Pause");
        owner_.OpenPausePopup(*levelView->level());
        return;
    }
    if (Map::View::MapView::instance()) {
        log.Debug("Escape - Quit");
        owner_.OpenPopup<QuitPopup::QuitPopupView>();
        return;
    }
    log.Debug("Cannot handle Escape");
}

bool MainBackKey::HandleTopmostPopup() {
    auto* popupManager = PopupManager::instance();
    PopupView* topmost = popupManager ? popupManager->topmostPopupView() : nullptr;
    if (!topmost) return false;
    // Tested before the close button, so the start popup leads to quitting whether or not it has
    // one.
    if (dynamic_cast<StartPopup::StartPopupView*>(topmost)) {
        MainView::log().Debug("Escape - Quit due to StartPopupView");
        owner_.OpenPopup<QuitPopup::QuitPopupView>();
    } else if (!topmost->closeButtonActive()) {
        // The press still counts as handled: the caller stops here instead of pausing the level
        // underneath.
        MainView::log().Debug("Escape - Cannot close popup due to missing or inactive closeButton");
    } else {
        MainView::log().Debug("Escape - Close popup");
        // As the close button: a popup's override carries a finished level on.
        topmost->ClosePressed();
    }
    return true;
}

}  // namespace Tavorin::Tessaro::Main::View
