/*
 * Sells a refill of the level event's balloons and shows the time until they recharge. Two sources
 * keep the popup current while it is enabled: a repeating update refreshes the time and closes the
 * popup once there are balloons, and the currency's change event switches the button. A purchase
 * does not close the popup directly; it refills the balloons, and the next update reacts to that.
 */
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"

#include <chrono>
#include <cstdint>

#include "Engine/Services/Services.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::LevelEventBuyEnergyPopup {

using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;

namespace {
// Starting and cancelling the repeat both go by this name, so they have to use the same one.
const char* const PERIODIC_UPDATE = "PeriodicUpdate";
}

LevelEventBuyEnergyPopupView::LevelEventBuyEnergyPopupView() {
    using CurrenciesPanel::CurrenciesPanelView;
    SetVisibleCurrencyViewTypes(&CurrenciesPanelView::LEVEL_EVENT_CURRENCY_VIEW_TYPES());
    // Static, so that the address passed on below stays valid after the constructor returns.
    static const CurrenciesPanel::CurrencyViewTypes diamonds = {typeid(CurrenciesPanel::DiamondsCurrencyView)};
    SetCurrencyViewTypesWithAddButton(&diamonds);
}

void LevelEventBuyEnergyPopupView::Awake() {
    PopupView::Awake();
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    // Both parts are looked up inside this one. If it is missing, their references stay empty, and
    // the code that uses them checks for that.
    if (auto* getEnergy = RequirePart(*this, Parts::GET_ENERGY)) {
        rechargeInfo_ = RequirePart<Engine::TextLabel>(*this, *getEnergy, Parts::RECHARGE_INFO);
        button_ = RequirePart<Engine::Button>(*this, *getEnergy, Parts::BUTTON);
    }
    if (auto* button = button_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void LevelEventBuyEnergyPopupView::OnEnable() {
    energyChanged_ = Currency::levelEventEnergy().OnChanged().Subscribe([this](Currency&) { UpdateButton(); });
    // The first repeat comes only after a full interval of 0.99 seconds, which is why Open runs an
    // update of its own.
    InvokeRepeating(PERIODIC_UPDATE, [this] { PeriodicUpdate(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void LevelEventBuyEnergyPopupView::OnDisable() {
    CancelInvoke(PERIODIC_UPDATE);
    energyChanged_ = {};
}

void LevelEventBuyEnergyPopupView::Open() {
    PopupView::Open();
    PeriodicUpdate();
    // The change event reports only later changes, so the button's first state has to be set here.
    UpdateButton();
}

void LevelEventBuyEnergyPopupView::UpdateButton() {
    if (auto* button = button_.Get()) button->SetInteractable(Currency::levelEventEnergy().value() == 0);
}

// The balloons are refilled only after Pay has succeeded. When it returns false they stay at zero
// and the shop opens, so the player can come back to this button.
void LevelEventBuyEnergyPopupView::ButtonPressed() {
    auto& balloons = Currency::levelEventEnergy();
    // Full balloons are paid for once; the popup closes at its next update.
    if (balloons.value() > 0 || !isOpen() || isClosing()) return;
    if (Currency::diamonds().Pay(PRICE, Currency::PayReason::RefillLevelEventEnergy)) {
        balloons.Refill();
        return;
    }
    if (auto* mainView = MainView::instance()) mainView->OpenShopPopup();
}

void LevelEventBuyEnergyPopupView::PeriodicUpdate() {
    auto& balloons = Currency::levelEventEnergy();
    if (balloons.value() > 0) {
        // Updates go on while the popup is closing, and the check keeps them from calling Close
        // again.
        if (isOpen() && !isClosing()) Close();
        return;
    }
    auto* label = rechargeInfo_.Get();
    if (!label) return;
    using ::Tavorin::Tessaro::Shared::Model::DateTimeUtil;
    using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
    const auto left = balloons.rechargedAt() - Engine::Services::Clock().UtcNow();
    // The cast drops fractions and the lower limit catches a recharge time already past: 90.7
    // seconds left give 90, and 2 seconds overdue give 0 instead of a negative time.
    const std::int64_t seconds = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(left).count());
    label->text = L10n::GetString("Recharged in {0}", DateTimeUtil::UntilString(seconds));
}

}  // namespace Tavorin::Tessaro::Main::View::LevelEventBuyEnergyPopup
