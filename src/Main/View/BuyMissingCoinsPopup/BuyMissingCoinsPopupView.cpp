/*
 * Exchanges diamonds for the coins missing from a purchase and then lets that purchase continue
 * through the opener's callback. The opener sets the amount and the callback before Open, which
 * works out the price in diamonds and shows it. A press either pays that price, adds the coins and
 * runs the callback, or closes this popup and passes price and callback to the one for missing
 * diamonds.
 */
#include "Main/View/BuyMissingCoinsPopup/BuyMissingCoinsPopupView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BuyMissingCoinsPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<BuyMissingCoinsPopupView>();
}
using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;
using ::Tavorin::Tessaro::Shared::View::RequirePart;
}  // namespace

void BuyMissingCoinsPopupView::Awake() {
    PopupView::Awake();
    descriptionText_ = RequirePart<Engine::TextLabel>(*this, Parts::DESCRIPTION);
    buyButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::PAY_BUTTON});
    buyWithCurrencyContentChild_ =
        RequirePart(*this, {Parts::BUTTONS, Parts::PAY_BUTTON, Parts::BUY_WITH_CURRENCY_CONTENT});
    if (auto* content = buyWithCurrencyContentChild_.Get())
        buyWithCurrencyValueText_ = RequirePart<Engine::TextLabel>(*this, *content, Parts::VALUE);
    if (auto* button = buyButton_.Get()) buyClick_ = button->OnClick().Subscribe([this] { BuyPressed(); });
}

void BuyMissingCoinsPopupView::Open() {
    PopupView::Open();
    // Zero is refused like a negative amount, before a price is worked out.
    if (amount <= 0) {
        log().Error("missing coins amount < 0: " + std::to_string(amount));
        Close();
        return;
    }
    // Kept from the opening on, so the press pays exactly the number shown on the button.
    requiredDiamondsAmount_ = Currency::coins().GetDiamondsValue(amount);
    if (auto* label = buyWithCurrencyValueText_.Get()) label->text = std::to_string(requiredDiamondsAmount_);
    if (auto* label = descriptionText_.Get())
        label->text = ::Tavorin::Tessaro::Shared::Model::Localizations::L10n::GetString(
            "You are {0} coins short. Swap a few diamonds for them!", amount);
}

void BuyMissingCoinsPopupView::BuyPressed() {
    // The action is not given back when the payment fails, because this popup closes on both
    // paths.
    if (amount <= 0 || !ActOnce()) return;
    auto* mainView = MainView::instance();
    if (!Currency::diamonds().Pay(requiredDiamondsAmount_, Currency::PayReason::BuyMissingCurrency)) {
        log().Debug("Not enough diamonds for " + std::to_string(amount) + " coins");
        Close();
        if (mainView) mainView->OpenBuyMissingDiamondsPopup(requiredDiamondsAmount_, successCallback);
        return;
    }
    // The coins are added before the callback runs, since the purchase it resumes needs them.
    Currency::coins().Increase(amount, Currency::IncreaseReason::PurchasedWithDiamonds);
    // The callback may open the next popup: this one is out of the way first.
    const auto callback = successCallback;
    // The callback was copied beforehand, so whatever closing does to the member, the call below
    // still has it.
    Close();
    if (callback) callback();
}

}  // namespace Tavorin::Tessaro::Main::View::BuyMissingCoinsPopup
