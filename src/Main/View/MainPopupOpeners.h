#pragma once
// The main scene's popup openers: one per popup, each taking the popup's inputs and copying them
// into the popup's fields before it opens, so the popup finds them set when its open step runs.
// A popup that is not built yet has an opener already; until it is registered with the popup
// manager, its opener logs and opens nothing. A new popup gets one small opener here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/TypeName.h"
#include "Engine/Rendering/Texture2D.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Shared::Model::Chests {
class Chest;
}
namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}
namespace Tavorin::Tessaro::Map::View {
class BoosterBoxView;
class PowerUpBoxView;
}  // namespace Tavorin::Tessaro::Map::View

namespace Tavorin::Tessaro::Main::View {

namespace OpenChestPopup {
class OpenChestPopupView;
}

class MainPopupOpeners {
public:
    using Level = Game::Model::Levels::Level;

    // Opens the popup of class T; a class the popup manager has not registered (not built
    // yet) or a popup already open is logged and null is returned.
    template <typename T>
    T* OpenPopup(const std::function<void(T&)>& preOpenCallback = {}) const {
        auto* popupManager = PopupManager::instance();
        if (!popupManager) return nullptr;
        auto* popup = dynamic_cast<T*>(popupManager->FindPopupView(typeid(T)));
        if (!popup) {
            LogPopupMissing(Engine::ShortTypeName<T>());
            return nullptr;
        }
        // A second opener (a second tap, a routine) leaves the open popup as it is, mid-reveal.
        if (popupManager->IsPopupOpen(*popup)) {
            LogPopupAlreadyOpen(Engine::ShortTypeName<T>());
            return nullptr;
        }
        return &popupManager->OpenPopup<T>(preOpenCallback);
    }
    // The same by short class name ("ShopPopupView"), for popups whose class is not built yet.
    PopupView* OpenPopupNamed(std::string_view className) const;
    // The registered popup of that short class name, or null.
    static PopupView* FindPopupNamed(std::string_view className);
    // Closes the popup of that class name when it is open.
    static void ClosePopupNamed(std::string_view className);
    static void CloseAllPopups();
    static void LogPopupMissing(std::string_view className);
    static void LogPopupAlreadyOpen(std::string_view className);

    void OpenShopPopup() const;
    void OpenBoostersOverviewPopup(bool animateCardsProgress) const;
    // Closes every popup first (the overview it was opened from among them).
    void OpenBoosterDetailsPopup(Game::Model::Boosters::Booster& booster) const;
    void OpenBuyBoosterUpgradePopup(Game::Model::Boosters::Booster& booster) const;
    void OpenBuyEnergyPopup(int levelNumber) const;
    void OpenBuyMissingCoinsPopup(int amount, std::function<void()> successCallback) const;
    void OpenBuyMissingDiamondsPopup(int amount, std::function<void()> successCallback) const;
    void OpenBuyNoAdsPopup() const;
    // Null (logged) while the buy popup is open or still closing.
    PopupView* OpenBuyPowerUpPopup(::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp::Type powerUpType) const;
    void OpenSettingsPopup() const;
    // The ranking as the map's button opens it: the player's row climbs from the last place.
    void OpenHighscorePopup() const;
    // The popups of a box opened on the map, which hands itself over; null when not built.
    PopupView* OpenUnlockBoosterBoxPopup(Map::View::BoosterBoxView& box) const;
    PopupView* OpenUnlockPowerUpBoxPopup(Map::View::PowerUpBoxView& box) const;
    void OpenInboxPopup() const;
    // The share popup takes the screenshot over.
    void OpenShareScreenshotPopup(std::shared_ptr<const Engine::Texture2D> texture) const;
    // With the competition's note when the competition asks for the name.
    void OpenEnterNamePopup(bool showInfo) const;
    void OpenConnectPopup() const;
    void OpenDisconnectPopup() const;
    void OpenConnectionFailurePopup() const;
    void OpenConnectionSuccessPopup() const;
    void OpenReconnectionSuccessPopup() const;
    void OpenWonPopup(int rewardForRemainingMoves) const;
    // Closes every popup first: a declined offer may still be open below.
    void OpenLostPopup() const;
    OpenChestPopup::OpenChestPopupView* OpenOpenChestPopup(::Tavorin::Tessaro::Shared::Model::Chests::Chest& chest,
                                                           bool transparentMode) const;
    void OpenPausePopup(Level& level) const;
    // Reopens the start popup when it is registered and not open.
    void ReopenStartPopup() const;
};

}  // namespace Tavorin::Tessaro::Main::View
