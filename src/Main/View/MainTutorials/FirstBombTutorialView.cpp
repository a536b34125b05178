/*
 * Shows a single step over the open level-start popup when it is for LEVEL_NUMBER, then waits for
 * a cover tap. StartTutorial disables the buttons and raises the cover, and ClickCoverPressed
 * takes both back before it finishes.
 */
#include "Main/View/MainTutorials/FirstBombTutorialView.h"

#include "Game/Model/Levels/Level.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/MainTutorials/PlayPopupLevel.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View::MainTutorials {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<FirstBombTutorialView>(); }
}  // namespace

bool FirstBombTutorialView::StartTutorial() {
    auto* popup = PlayPopupLevel::OpenPlayPopup();
    if (!popup) return false;
    // Stored before the level is checked, so it is set even when the start is refused below.
    playPopupView = *popup;
    if (!PlayPopupLevel::Shows(*popup, LEVEL_NUMBER)) {
        log().Debug("Tutorial was triggered for map level but level played is different");
        return false;
    }
    log().Debug("Starting FirstBomb Tutorial in level FIRST_BOMB");
    // The popup's Play and close buttons wait too.
    DisableUI();
    ActivateCurrentStep();
    SetClickCoverActive(true);
    return true;
}

void FirstBombTutorialView::ClickCoverPressed() {
    if (!tutorial) return;
    ReenabledUI();
    SetClickCoverActive(false);
    Finished();
}

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
