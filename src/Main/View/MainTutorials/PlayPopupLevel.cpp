/*
 * Finds the level-start popup when it is open and compares its level with a map level number,
 * changing neither.
 */
#include "Main/View/MainTutorials/PlayPopupLevel.h"

#include "Game/Model/Levels/Level.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/PopupManager.h"

namespace Tavorin::Tessaro::Main::View::MainTutorials {

PlayPopup::PlayPopupView* PlayPopupLevel::OpenPlayPopup() {
    auto* popups = PopupManager::instance();
    if (!popups) return nullptr;
    auto& popup = popups->GetPopupView<PlayPopup::PlayPopupView>();
    return popup.isOpen() ? &popup : nullptr;
}

bool PlayPopupLevel::Shows(const PlayPopup::PlayPopupView& popup, int number) {
    const auto* level = popup.level();
    // The group is compared as well as the number, and a popup without a level gives false.
    return level && level->levelGroupType() == Game::Model::Levels::LevelGroupType::Map && level->number == number;
}

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
