/*
 * Runs the end screen of a lost level: sound and music on opening, then one continue button with
 * two meanings. ShowButtons settles the meaning and the label together, and ContinueButtonPressed
 * follows that stored choice, so label and action agree. Replay and close both pass through
 * ActOnce, so only one of them carries the player on.
 */
#include "Main/View/LostPopup/LostPopupView.h"

#include <exception>
#include <memory>

#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/Shared/EndRewardsView.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"

namespace Tavorin::Tessaro::Main::View::LostPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() { return ::Tavorin::Tessaro::Shared::Model::Log::Of<LostPopupView>(); }
}  // namespace

LostPopupView::LostPopupView() { SetCurrencyViewTypesWithAddButton(nullptr); }

void LostPopupView::Open() {
    LevelEndPopupViewBase::Open();
    if (auto* rewards = endRewardsView()) {
        // The rewards are cleared first, then the coin reward starts from 0.
        rewards->Reset();
        rewards->InitializeCoinsReward(0);
    }
    if (auto* audio = ::Tavorin::Tessaro::Shared::View::AudioManager::instance()) {
        audio->PlayEffectSound(lostSound);
        audio->PlayMapMusic();
    }
    if (auto* popupManager = PopupManager::instance()) popupManager->fadeInBackground = false;
}

bool LostPopupView::MovesBoosterWaitsForFirstUpgrade() {
    using Game::Model::Boosters::Booster;
    const Booster* moves = Booster::FindByName(Game::Model::Boosters::BoosterName::Moves);
    return moves && moves->levelNumber() == 1 && moves->upgradeAvailable();
}

void LostPopupView::ShowButtons(bool show) {
    LevelEndPopupViewBase::ShowButtons(show);
    // Hiding the buttons keeps the last choice; it is made anew at each showing.
    if (!show) return;
    try {
        continueToMap_ = MovesBoosterWaitsForFirstUpgrade();
    } catch (const std::exception& e) {
        // A booster that cannot be read must not block the popup, so the button falls back to "Try
        // Again".
        log().Error(std::string("The Moves booster cannot be read: ") + e.what());
        continueToMap_ = false;
    }
    using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
    if (auto* label = continueButtonText()) label->text = L10n::GetString(continueToMap_ ? "Continue" : "Try Again");
}

void LostPopupView::ContinueButtonPressed() {
    if (continueToMap_) {
        // Takes the same way as the close button, including its ActOnce.
        ClosePressed();
        return;
    }
    auto* mainView = MainView::instance();
    const auto* lost = level();
    if (!mainView || !lost || !canAct()) return;
    // The new level is read before anything closes: a level file that fails to load leaves
    // the player on this popup, which still leads to the map.
    std::unique_ptr<Game::Model::Levels::Level> replay;
    try {
        replay = std::make_unique<Game::Model::Levels::Level>("Map", lost->number);
    } catch (const std::exception& e) {
        log().Error("Try Again: level " + std::to_string(lost->number) + " cannot be loaded: " + e.what());
        return;
    }
    // Spent only after the level has loaded: had a failed load used it up, ClosePressed would
    // return early too.
    if (!ActOnce()) return;
    // Popups close before the replay starts, since PlayMapLevel may open one of its own, such as
    // the buy-energy popup.
    mainView->CloseAllPopups();
    mainView->PlayMapLevel(std::move(replay));
}

void LostPopupView::ClosePressed() {
    if (!ActOnce()) return;
    PopupView::ClosePressed();
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}

}  // namespace Tavorin::Tessaro::Main::View::LostPopup
