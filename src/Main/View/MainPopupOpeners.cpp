/*
 * Opens, finds and closes the main scene's popups through the PopupManager instance and keeps no
 * state of its own. Typed openers go through the OpenPopup template, which looks the registered
 * view up by its class and passes on a lambda that writes the inputs into it. Named openers hand
 * the manager a class name instead and carry no inputs. When the template refuses, because the
 * view is missing or already open, the lambda never runs, so an open popup keeps its earlier
 * inputs. With no manager nothing opens or closes, and the calls that return a popup give null.
 */
#include "Main/View/MainPopupOpeners.h"

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"
#include "Main/View/BoostersOverviewPopup/BoostersOverviewPopupView.h"
#include "Main/View/BuyBoosterUpgradePopup/BuyBoosterUpgradePopupView.h"
#include "Main/View/BuyEnergyPopup/BuyEnergyPopupView.h"
#include "Main/View/BuyMissingCoinsPopup/BuyMissingCoinsPopupView.h"
#include "Main/View/BuyMissingDiamondsPopup/BuyMissingDiamondsPopupView.h"
#include "Main/View/BuyNoAdsPopup/BuyNoAdsPopupView.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/EnterNamePopup/EnterNamePopupView.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/InboxPopup/InboxPopupView.h"
#include "Main/View/ConnectPopup/ConnectPopupView.h"
#include "Main/View/LostPopup/LostPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Main/View/ShareScreenshotPopup/ShareScreenshotPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Main/View/UnlockBoosterBoxPopup/UnlockBoosterBoxPopupView.h"
#include "Main/View/UnlockPowerUpBoxPopup/UnlockPowerUpBoxPopupView.h"
#include "Main/View/WonPopup/WonPopupView.h"

namespace Tavorin::Tessaro::Main::View {

// This route has no way to hand inputs over; a popup that needs them must be opened through the
// OpenPopup template.
PopupView* MainPopupOpeners::OpenPopupNamed(std::string_view className) const {
    // A popup not built yet is logged by the manager.
    auto* popupManager = PopupManager::instance();
    return popupManager ? popupManager->OpenRegisteredPopup(className) : nullptr;
}

// Scans the registered views and returns the first whose TypeName equals the whole name, case
// included. Null entries are skipped. A miss is not logged here, so callers decide what an absent
// popup means.
PopupView* MainPopupOpeners::FindPopupNamed(std::string_view className) {
    auto* popupManager = PopupManager::instance();
    if (!popupManager) return nullptr;
    for (PopupView* popup : popupManager->registeredPopupViews())
        if (popup && popup->TypeName() == className) return popup;
    return nullptr;
}

// Does nothing, and logs nothing, when there is no manager, the name is not registered or the
// popup is not open. MainPurchaseResults relies on this when it runs through its whole list of
// names, whichever of them are up.
void MainPopupOpeners::ClosePopupNamed(std::string_view className) {
    auto* popupManager = PopupManager::instance();
    PopupView* popup = FindPopupNamed(className);
    if (popupManager && popup && popupManager->IsPopupOpen(*popup)) popupManager->ClosePopup(*popup);
}

void MainPopupOpeners::CloseAllPopups() {
    if (auto* popupManager = PopupManager::instance()) popupManager->CloseAllPopups();
}

void MainPopupOpeners::LogPopupMissing(std::string_view className) {
    // The name is copied into a std::string first because a string_view cannot be joined to a
    // literal with +.
    MainView::log().Debug(std::string(className) + " is not built yet - not opened");
}

void MainPopupOpeners::LogPopupAlreadyOpen(std::string_view className) {
    MainView::log().Warning(std::string(className) + " already open - it keeps what it opened with");
}

// Each opener of a popup still to come passes its inputs once the popup is built; until then
// it logs.
void MainPopupOpeners::OpenShopPopup() const { OpenPopupNamed("ShopPopupView"); }

void MainPopupOpeners::OpenBoostersOverviewPopup(bool animateCardsProgress) const {
    using BoostersOverviewPopup::BoostersOverviewPopupView;
    // The view type has to be written out: T cannot be deduced from a lambda that still has to
    // convert to std::function.
    OpenPopup<BoostersOverviewPopupView>(
        [animateCardsProgress](BoostersOverviewPopupView& view) { view.animateCardsProgress = animateCardsProgress; });
}

void MainPopupOpeners::OpenBoosterDetailsPopup(Game::Model::Boosters::Booster& booster) const {
    using BoostersDetailsPopup::BoosterDetailsPopupView;
    CloseAllPopups();
    // The view stores a plain pointer, so the booster must outlive the popup's use of it.
    OpenPopup<BoosterDetailsPopupView>([&booster](BoosterDetailsPopupView& view) { view.booster = &booster; });
}

void MainPopupOpeners::OpenBuyBoosterUpgradePopup(Game::Model::Boosters::Booster& booster) const {
    using BuyBoosterUpgradePopup::BuyBoosterUpgradePopupView;
    OpenPopup<BuyBoosterUpgradePopupView>([&booster](BuyBoosterUpgradePopupView& view) { view.booster = &booster; });
}

void MainPopupOpeners::OpenBuyEnergyPopup(int levelNumber) const {
    using BuyEnergyPopup::BuyEnergyPopupView;
    OpenPopup<BuyEnergyPopupView>([levelNumber](BuyEnergyPopupView& view) { view.levelNumber = levelNumber; });
}

void MainPopupOpeners::OpenBuyMissingCoinsPopup(int amount, std::function<void()> successCallback) const {
    using BuyMissingCoinsPopup::BuyMissingCoinsPopupView;
    // The lambda refers to this function's own parameter, so it is valid only until the opener
    // returns. If the opening is refused, the callback is destroyed with the parameter and is
    // never called.
    OpenPopup<BuyMissingCoinsPopupView>([amount, &successCallback](BuyMissingCoinsPopupView& view) {
        view.amount = amount;
        view.successCallback = std::move(successCallback);
    });
}

// The shop sells whole packs: the amount plays no part.
void MainPopupOpeners::OpenBuyMissingDiamondsPopup(int, std::function<void()> successCallback) const {
    using BuyMissingDiamondsPopup::BuyMissingDiamondsPopupView;
    OpenPopup<BuyMissingDiamondsPopupView>(
        [&successCallback](BuyMissingDiamondsPopupView& view) { view.successCallback = std::move(successCallback); });
}

void MainPopupOpeners::OpenBuyNoAdsPopup() const { OpenPopup<BuyNoAdsPopup::BuyNoAdsPopupView>(); }

// Checks the popup itself before the template does, for two reasons: the template would log an
// open popup as a Warning, and it does not ask whether the popup is still closing. For example, a
// closing popup with isOpen() false and isClosing() true is turned away here with null.
PopupView* MainPopupOpeners::OpenBuyPowerUpPopup(
    ::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp::Type powerUpType) const {
    using BuyPowerUpPopup::BuyPowerUpPopupView;
    auto* popupManager = PopupManager::instance();
    auto* popup = popupManager
                      ? dynamic_cast<BuyPowerUpPopupView*>(popupManager->FindPopupView(typeid(BuyPowerUpPopupView)))
                      : nullptr;
    if (popup && (popup->isOpen() || popup->isClosing())) {
        MainView::log().Debug("BuyPowerUpPopupView already open - log Debug instead of Error");
        return nullptr;
    }
    // Also reached when the lookup above gave null: the template then logs the missing class, or
    // returns null without a log if there is no manager.
    return OpenPopup<BuyPowerUpPopupView>([powerUpType](BuyPowerUpPopupView& view) { view.powerUpType = powerUpType; });
}

// The compiler cannot check this name; it has to match the class's short name exactly.
void MainPopupOpeners::OpenSettingsPopup() const { OpenPopupNamed("SettingsPopupView"); }

void MainPopupOpeners::OpenHighscorePopup() const {
    using HighscorePopup::HighscorePopupView;
    // Set on every opening, since the view is looked up rather than built anew and may still hold
    // an earlier rank.
    OpenPopup<HighscorePopupView>([](HighscorePopupView& view) { view.previousRank = 0; });
}

PopupView* MainPopupOpeners::OpenUnlockBoosterBoxPopup(Map::View::BoosterBoxView& box) const {
    using UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView;
    // The view receives its own copy of this Ref, not a raw pointer as the booster popups do.
    Engine::Ref<Map::View::BoosterBoxView> boxRef(&box);
    return OpenPopup<UnlockBoosterBoxPopupView>(
        [boxRef](UnlockBoosterBoxPopupView& view) { view.boosterBoxView = boxRef; });
}

PopupView* MainPopupOpeners::OpenUnlockPowerUpBoxPopup(Map::View::PowerUpBoxView& box) const {
    using UnlockPowerUpBoxPopup::UnlockPowerUpBoxPopupView;
    Engine::Ref<Map::View::PowerUpBoxView> boxRef(&box);
    return OpenPopup<UnlockPowerUpBoxPopupView>(
        [boxRef](UnlockPowerUpBoxPopupView& view) { view.powerUpBoxView = boxRef; });
}

void MainPopupOpeners::OpenInboxPopup() const {
    Engine::Services::Log().Info("MainView: OpenInboxPopup");
    OpenPopup<InboxPopup::InboxPopupView>();
}

void MainPopupOpeners::OpenShareScreenshotPopup(std::shared_ptr<const Engine::Texture2D> texture) const {
    using ShareScreenshotPopup::ShareScreenshotPopupView;
    // Moving the pointer passes this parameter's share of the texture to the view. If the opening
    // is refused, that share is released on return.
    OpenPopup<ShareScreenshotPopupView>(
        [&texture](ShareScreenshotPopupView& view) { view.texture = std::move(texture); });
}

void MainPopupOpeners::OpenEnterNamePopup(bool showInfo) const {
    using EnterNamePopup::EnterNamePopupView;
    OpenPopup<EnterNamePopupView>([showInfo](EnterNamePopupView& view) { view.showInfo = showInfo; });
}

void MainPopupOpeners::OpenConnectPopup() const {
    Engine::Services::Log().Info("MainView: OpenConnectPopup");
    OpenPopup<ConnectPopup::ConnectPopupView>();
}

void MainPopupOpeners::OpenDisconnectPopup() const { OpenPopupNamed("DisconnectPopupView"); }

void MainPopupOpeners::OpenConnectionFailurePopup() const { OpenPopupNamed("ConnectionFailurePopupView"); }

void MainPopupOpeners::OpenConnectionSuccessPopup() const { OpenPopupNamed("ConnectionSuccessPopupView"); }

void MainPopupOpeners::OpenReconnectionSuccessPopup() const { OpenPopupNamed("ReconnectionSuccessPopupView"); }

void MainPopupOpeners::OpenWonPopup(int rewardForRemainingMoves) const {
    OpenPopup<WonPopup::WonPopupView>([rewardForRemainingMoves](WonPopup::WonPopupView& popup) {
        popup.rewardForRemainingMoves = rewardForRemainingMoves;
    });
}

void MainPopupOpeners::OpenLostPopup() const {
    CloseAllPopups();
    OpenPopup<LostPopup::LostPopupView>();
}

// Initialize runs only when the opening goes ahead, so a second chest cannot replace the one in a
// popup already open. The caller gets null in that case and must check for it.
OpenChestPopup::OpenChestPopupView* MainPopupOpeners::OpenOpenChestPopup(
    ::Tavorin::Tessaro::Shared::Model::Chests::Chest& chest, bool transparentMode) const {
    return OpenPopup<OpenChestPopup::OpenChestPopupView>(
        [&chest, transparentMode](OpenChestPopup::OpenChestPopupView& popup) {
            popup.Initialize(chest, transparentMode);
        });
}

void MainPopupOpeners::OpenPausePopup(Level& level) const {
    // The popup gets the level's address and no ownership, so the level must stay alive for as
    // long as the popup uses it.
    OpenPopup<PausePopup::PausePopupView>([&level](PausePopup::PausePopupView& popup) { popup.SetLevel(&level); });
}

void MainPopupOpeners::ReopenStartPopup() const {
    auto* popupManager = PopupManager::instance();
    auto* startPopup = popupManager ? popupManager->FindPopupView(typeid(StartPopup::StartPopupView)) : nullptr;
    // Testing both conditions first keeps the template from logging a missing or already open
    // start popup, so calling this at any time is quiet.
    if (startPopup && !startPopup->isOpen()) OpenPopup<StartPopup::StartPopupView>();
}

}  // namespace Tavorin::Tessaro::Main::View
