#include "Scenes/Gallery/GalleryPopupFakes.h"

#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "Engine/Core/DateTime.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"
#include "Main/View/BuyBoosterUpgradePopup/BuyBoosterUpgradePopupView.h"
#include "Main/View/BuyMissingCoinsPopup/BuyMissingCoinsPopupView.h"
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenChestPopup/OpenChestPopupView.h"
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"
#include "Main/View/PlayPopup/PlayPopupView.h"
#include "Main/View/ShareScreenshotPopup/ShareScreenshotPopupView.h"
#include "Main/View/Special3OfferPopup/Special3OfferPopupView.h"
#include "Main/View/UnlockBoosterBoxPopup/UnlockBoosterBoxPopupView.h"
#include "Main/View/UnlockPowerUpBoxPopup/UnlockPowerUpBoxPopupView.h"
#include "Main/View/WeeklyEnergyOfferPopup/WeeklyEnergyOfferPopupView.h"
#include "Map/Model/MapModel.h"
#include "Scenes/Gallery/GalleryMapBoxes.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/LimitedOffers/Special3LimitedOffer.h"
#include "Shared/Model/LimitedOffers/WeeklyEnergyLimitedOffer.h"
#include "Shared/View/Utils/NativeShareUtil.h"

namespace Tavorin::Tessaro::Scenes {

namespace {
using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Main::View::MainView;
using Shared::Model::Chests::FreeChest;
namespace LimitedOffers = Shared::Model::LimitedOffers;

// The first booster of the overview, as it stands: what the booster popups show.
Booster* ShownBooster() { return Booster::FindByName(BoosterName::Horizontal); }

// A free chest to open: one waiting on the map, else a new one (each opening uses one up).
Shared::Model::Chests::Chest* ChestToOpen() {
    const auto chests = FreeChest::FindAll();
    if (!chests.empty()) return chests.front();
    const int id = FreeChest::GetFirstAvailableId();
    return id ? &Shared::Model::Chests::Chest::InitializeById<FreeChest>(id) : nullptr;
}

// The player's current map level, within those that have a level-start popup.
int LevelOnOffer() {
    using Map::Model::MapModel;
    return std::clamp(MapModel::instance().currentLevelNumberUncapped(), MainView::FIRST_LEVEL_WITH_PLAY_POPUP,
                      MapModel::MAX_LEVEL_NUMBER);
}
// An offer's popup closes itself outside the offer's window, and a fresh store holds none: the
// offer gets one of its own length from now, as if it had just started. The gallery's store is
// in memory, so no player's offer is touched.
void OpenOfferWindow(LimitedOffers::LimitedOffer& offer) {
    if (offer.available()) return;
    auto& settings = Engine::Services::Settings();
    const auto now = Engine::Services::Clock().UtcNow();
    using LimitedOffers::LimitedOffer;
    settings.SetString(offer.GetPrefKey(LimitedOffer::STARTS_AT_PREF), Engine::FormatUniversalSortable(now));
    settings.SetString(offer.GetPrefKey(LimitedOffer::ENDS_AT_PREF),
                       Engine::FormatUniversalSortable(now + std::chrono::seconds(offer.duration())));
    offer.Load();
}
// The running level event's levels, else the spring event's the game ships.
std::string LevelEventGroup() {
    const auto event = Shared::Model::Events::EventBase::currentLevelEvent();
    return event ? event->levelGroup() : std::string(Shared::Model::Events::LevelEvent::LEVEL_GROUP_PREFIX) + "Spring";
}
}  // namespace

void GalleryPopupFakes::Prepare(Main::View::PopupView& popup) {
    using namespace Main::View;
    if (auto* details = dynamic_cast<BoostersDetailsPopup::BoosterDetailsPopupView*>(&popup)) {
        if (!details->booster) details->booster = ShownBooster();
    } else if (auto* buy = dynamic_cast<BuyBoosterUpgradePopup::BuyBoosterUpgradePopupView*>(&popup)) {
        if (!buy->booster) buy->booster = ShownBooster();
    } else if (auto* eventPlay = dynamic_cast<LevelEventPlayPopup::LevelEventPlayPopupView*>(&popup)) {
        if (!eventPlay->level()) eventPlay->SetLevel(std::make_unique<Game::Model::Levels::Level>(LevelEventGroup(), 1));
    } else if (auto* play = dynamic_cast<PlayPopup::PlayPopupView*>(&popup)) {
        if (!play->level()) play->SetLevel(std::make_unique<Game::Model::Levels::Level>(MainView::MAP_GROUP, LevelOnOffer()));
    } else if (auto* chest = dynamic_cast<OpenChestPopup::OpenChestPopupView*>(&popup)) {
        if (auto* toOpen = ChestToOpen()) chest->Initialize(*toOpen, false);
    } else if (auto* gift = dynamic_cast<OpenGiftPopup::OpenGiftPopupView*>(&popup)) {
        // The level event's richest gift: diamonds, power-ups and an hour of energy.
        if (!gift->currencyShopItem) {
            gift->currencyShopItem = dynamic_cast<Main::Model::Shop::CurrencyShopItem*>(
                Main::Model::Shop::ShopItem::FindByName("LevelEvent_SpringGift_3"));
            gift->giftIndex = 3;
        }
    } else if (auto* coins = dynamic_cast<BuyMissingCoinsPopup::BuyMissingCoinsPopupView*>(&popup)) {
        if (coins->amount <= 0) coins->amount = 150;
    } else if (auto* powerUpBox = dynamic_cast<UnlockPowerUpBoxPopup::UnlockPowerUpBoxPopupView*>(&popup)) {
        // Each opening hands over the map's next gift, in the order a player meets them.
        if (!powerUpBox->powerUpBoxView)
            powerUpBox->powerUpBoxView =
                Engine::Ref<Map::View::PowerUpBoxView>(GalleryMapBoxes::PowerUpBoxAfter(powerUpBox->powerUp()));
    } else if (auto* cage = dynamic_cast<UnlockBoosterBoxPopup::UnlockBoosterBoxPopupView*>(&popup)) {
        if (!cage->boosterBoxView)
            cage->boosterBoxView = Engine::Ref<Map::View::BoosterBoxView>(GalleryMapBoxes::FirstBoosterBox());
    } else if (dynamic_cast<Special3OfferPopup::Special3OfferPopupView*>(&popup)) {
        OpenOfferWindow(LimitedOffers::LimitedOffer::Find<LimitedOffers::Special3LimitedOffer>());
    } else if (dynamic_cast<WeeklyEnergyOfferPopup::WeeklyEnergyOfferPopupView*>(&popup)) {
        OpenOfferWindow(LimitedOffers::LimitedOffer::Find<LimitedOffers::WeeklyEnergyLimitedOffer>());
    } else if (dynamic_cast<LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView*>(&popup)) {
        // It offers balloons only to a player who has none, and closes itself otherwise.
        auto& balloons = ::Tavorin::Tessaro::Shared::Model::Currencies::Currency::levelEventEnergy();
        if (balloons.value() > 0) balloons.SetValue(0);
    } else if (dynamic_cast<LevelEventMapPopup::LevelEventMapPopupView*>(&popup)) {
        // The map as a player with balloons sees it, even after the buy-energy popup took them.
        auto& balloons = ::Tavorin::Tessaro::Shared::Model::Currencies::Currency::levelEventEnergy();
        if (balloons.value() == 0) balloons.SetValue(balloons.maxValue());
    } else if (auto* share = dynamic_cast<ShareScreenshotPopup::ShareScreenshotPopupView*>(&popup)) {
        // The gallery's own screen stands for the ranking's.
        if (!share->texture) share->texture = ::Tavorin::Tessaro::Shared::View::Utils::NativeShareUtil::TakeScreenshot();
    }
}

std::string GalleryPopupFakes::WhyNotShown(const Main::View::PopupView& popup) {
    // The ranking, and the wait for results that turns into it, show the player's group in a
    // running competition.
    const bool showsRanking = dynamic_cast<const Main::View::HighscorePopup::HighscorePopupView*>(&popup) ||
                              dynamic_cast<const Main::View::OrbEventCalculatingPopup::OrbEventCalculatingPopupView*>(&popup);
    if (!showsRanking || Main::View::HighscorePopup::HighscorePopupView::HasGroupToShow()) return "";
    return "the ranking needs a running competition with the player in a group";
}

}  // namespace Tavorin::Tessaro::Scenes
