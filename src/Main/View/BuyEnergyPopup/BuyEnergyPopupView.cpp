/*
 * Offers energy for diamonds or for a video and lets the waiting level go on once there is enough.
 * Open looks up the two shop items and the energy needed, then starts a routine that keeps the
 * labels and buttons current. With a level waiting, the same refresh closes the popup when the
 * energy suffices. That self-close, the player's close and a paid refill all end in CarryOn, which
 * decides between starting the level, going to the map and doing nothing.
 */
#include "Main/View/BuyEnergyPopup/BuyEnergyPopupView.h"

#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/MainView.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BuyEnergyPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<BuyEnergyPopupView>();
}
using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;
using ::Tavorin::Tessaro::Shared::View::RequirePart;
}  // namespace

BuyEnergyPopupView::BuyEnergyPopupView() {
    // Static, so the set outlives the constructor that passes its address to the base.
    static const CurrenciesPanel::CurrencyViewTypes diamondsOnly = {typeid(CurrenciesPanel::DiamondsCurrencyView)};
    SetCurrencyViewTypesWithAddButton(&diamondsOnly);
}

void BuyEnergyPopupView::Awake() {
    PopupView::Awake();
    energyValueText_ = RequirePart<Engine::TextLabel>(*this, Parts::ENERGY_VALUE);
    rechargeInfoText_ = RequirePart<Engine::TextLabel>(*this, Parts::RECHARGE_INFO);
    // Clears the layout's own text, which would otherwise show until the first refresh.
    if (auto* label = rechargeInfoText_.Get()) label->text.clear();
    refillEnergyButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::REFILL_ENERGY});
    refillEnergyPriceText_ = RequirePart<Engine::TextLabel>(*this, {Parts::BUTTONS, Parts::REFILL_ENERGY, Parts::TEXT});
    videoEnergyButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::VIDEO_ENERGY});
    if (auto* button = refillEnergyButton_.Get())
        refillClick_ = button->OnClick().Subscribe([this] { RefillEnergyPressed(); });
    if (auto* button = videoEnergyButton_.Get())
        videoClick_ = button->OnClick().Subscribe([this] { VideoEnergyPressed(); });
}

void BuyEnergyPopupView::Open() {
    PopupView::Open();
    refillEnergyShopItem_ = ShopItem::FindByName(REFILL_ENERGY_ITEM);
    videoEnergyShopItem_ = ShopItem::FindByName(VIDEO_ENERGY_ITEM);
    // A missing item does not stop the opening: its button is switched off by Refresh, and a
    // missing refill also leaves the price empty.
    if (!refillEnergyShopItem_ || !videoEnergyShopItem_) log().Error("The catalogue sells no energy");
    requiredEnergy_ = Currency::energy().GetCostForPlayingLevel(levelNumber, true);
    if (auto* label = refillEnergyPriceText_.Get())
        label->text = refillEnergyShopItem_ ? refillEnergyShopItem_->formattedPrice() : std::string();
    // Ends the routine of an earlier opening, so that two never refresh side by side.
    StopRoutine(refresh_);
    // Runs while the popup is shown: hiding it ends the routine.
    refresh_ = StartRoutine(RefreshCo());
}

Engine::Routine BuyEnergyPopupView::RefreshCo() {
    while (true) {
        // Refreshes before the first wait, so the labels do not start out a whole period behind.
        Refresh();
        co_await Engine::WaitForSecondsRealtime{REFRESH_SECONDS};
    }
}

void BuyEnergyPopupView::Refresh() {
    auto& energy = Currency::energy();
    // The recharge is counted where it is read, as the energy counter does.
    energy.PeriodicUpdate();
    // Counts the seconds until the energy the level needs is reached. At zero or less the label is
    // emptied rather than showing a finished countdown.
    const int seconds = energy.GetTimeUntilValueReached(requiredEnergy_);
    using ::Tavorin::Tessaro::Shared::Model::DateTimeUtil;
    using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
    if (auto* label = rechargeInfoText_.Get())
        label->text = seconds > 0 ? L10n::GetString("Recharge in: {0}", DateTimeUtil::UntilString(std::int64_t{seconds}, false))
                                  : std::string();
    if (auto* label = energyValueText_.Get()) label->text = std::to_string(energy.value());
    if (auto* button = refillEnergyButton_.Get())
        button->SetInteractable(refillEnergyShopItem_ && refillEnergyShopItem_->available());
    if (auto* button = videoEnergyButton_.Get())
        button->SetInteractable(videoEnergyShopItem_ && videoEnergyShopItem_->available());
    // ActOnce comes last because it uses up the popup's action: asked earlier, it would block the
    // buttons while the energy is still too low. Level 0 fails the first test, so a popup opened
    // from the counter does not close itself.
    if (levelNumber > 0 && energy.HasEnoughForPlayingLevel(levelNumber) && isOpen() && !isClosing() && ActOnce()) {
        log().Debug("Energy enough for level " + std::to_string(levelNumber) + " - closing");
        Close();
        CarryOn();
    }
}

void BuyEnergyPopupView::ClosePressed() {
    // Read before the base handles the press, since closing there can change the answer. A press
    // that comes when the popup has already acted must not start the level a second time.
    const bool closing = canAct();
    PopupView::ClosePressed();
    if (closing) CarryOn();
}

void BuyEnergyPopupView::CarryOn() const {
    auto* mainView = MainView::instance();
    if (!mainView) return;
    // Opened from the energy counter, nothing waits: a level under it plays on.
    if (levelNumber <= 0) return;
    // Asked anew here, because the player may close the popup with or without enough energy. If it
    // is short and the map is already there, nothing more happens.
    if (Currency::energy().HasEnoughForPlayingLevel(levelNumber)) {
        mainView->PlayMapLevel(std::make_unique<Game::Model::Levels::Level>(MainView::MAP_GROUP, levelNumber));
    } else if (!Map::View::MapView::instance()) {
        // The level that waits was to be played again from its end: without energy, the map.
        mainView->OpenMenuMap();
    }
}

void BuyEnergyPopupView::RefillEnergyPressed() {
    if (!refillEnergyShopItem_ || !refillEnergyShopItem_->available() || !canAct()) return;
    // The action is still unused when the purchase fails, so the refill can be pressed again after
    // the shop. It is taken only after payment, just before closing.
    if (!refillEnergyShopItem_->Purchase()) {
        if (auto* mainView = MainView::instance()) mainView->OpenShopPopup();
        return;
    }
    ActOnce();
    Close();
    CarryOn();
}

void BuyEnergyPopupView::VideoEnergyPressed() {
    if (!videoEnergyShopItem_ || !videoEnergyShopItem_->available() || !canAct()) return;
    // The result is not needed: Refresh closes the popup if the energy is now enough, and the
    // running routine notices energy that comes later.
    videoEnergyShopItem_->Purchase();
    Refresh();
}

}  // namespace Tavorin::Tessaro::Main::View::BuyEnergyPopup
