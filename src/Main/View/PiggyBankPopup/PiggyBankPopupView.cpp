/*
 * Shows what the piggy bank holds and starts its store purchase. Awake binds the parts and the buy
 * button, Open copies the state of the bank and its shop item into them, and BuyPressed checks
 * that state again before handing the item to StorePurchase. The item is looked up at each
 * opening; while it is null the price stays empty and nothing can be bought.
 */
#include "Main/View/PiggyBankPopup/PiggyBankPopupView.h"

#include <string>

#include "Main/View/StorePurchase.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PiggyBankPopup {

using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

void PiggyBankPopupView::Awake() {
    PopupView::Awake();
    description1Text_ = RequirePart<Engine::TextLabel>(*this, Parts::DESCRIPTION1);
    description2Text_ = RequirePart<Engine::TextLabel>(*this, Parts::DESCRIPTION2);
    loadedChild_ = RequirePart(*this, Parts::PIGGY_BANK_LOADED);
    fullChild_ = RequirePart(*this, Parts::PIGGY_BANK_FULL);
    buyButton_ = RequirePart<Engine::Button>(*this, Parts::BUY_BUTTON);
    buyActiveChild_ = RequirePart(*this, {Parts::BUY_BUTTON, Parts::ACTIVE});
    buyInactiveChild_ = RequirePart(*this, {Parts::BUY_BUTTON, Parts::INACTIVE});
    activeValueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::BUY_BUTTON, Parts::ACTIVE, Parts::VALUE});
    inactiveValueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::BUY_BUTTON, Parts::INACTIVE, Parts::VALUE});
    bubbleValueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::VALUE_BUBBLE, Parts::VALUE});
    if (auto* button = buyButton_.Get()) buyClick_ = button->OnClick().Subscribe([this] { BuyPressed(); });
}

void PiggyBankPopupView::Open() {
    PopupView::Open();
    // The cast gives null both when no item has this name and when the item is of another type, so
    // both cases end in the error below.
    piggyBankShopItem_ = dynamic_cast<PiggyBankShopItem*>(Model::Shop::ShopItem::FindByName(SHOP_ITEM_NAME));
    if (!piggyBankShopItem_) ::Tavorin::Tessaro::Shared::Model::Log::Of<PiggyBankPopupView>().Error("The catalogue sells no piggy bank");
    const PiggyBank& piggyBank = PiggyBank::instance();
    if (auto* label = bubbleValueText_.Get()) label->text = std::to_string(piggyBank.diamondsAmount());

    // One flag drives both pictures, so exactly one of them is switched on. Being full is separate
    // from being ready to buy: a bank can be sold before it is full.
    const bool full = piggyBank.isFull();
    if (auto* child = fullChild_.Get()) child->SetActive(full);
    if (auto* child = loadedChild_.Get()) child->SetActive(!full);
    if (auto* label = description1Text_.Get())
        label->text = L10n::GetString(full ? "Your piggy bank is full!" : "Win levels to collect diamonds!");

    const std::string price = piggyBankShopItem_ ? piggyBankShopItem_->formattedPrice() : std::string();
    // Both looks of the button get the price, since either one may be the one shown.
    if (auto* label = activeValueText_.Get()) label->text = price;
    if (auto* label = inactiveValueText_.Get()) label->text = price;
    // The store may have no product for the bank: then the button stays inactive too.
    const bool canBuy = piggyBank.enoughCollected() && piggyBankShopItem_ && piggyBankShopItem_->available();
    // The button's state and its two looks all follow canBuy; change them together, or a button
    // that looks active could ignore presses.
    if (auto* button = buyButton_.Get()) button->SetInteractable(canBuy);
    if (auto* child = buyActiveChild_.Get()) child->SetActive(canBuy);
    if (auto* child = buyInactiveChild_.Get()) child->SetActive(!canBuy);

    // This text depends on the amount collected alone, with the minimum filled in for {0} while
    // the bank is still short of it.
    if (auto* label = description2Text_.Get())
        label->text = piggyBank.enoughCollected()
                          ? L10n::GetString("You can now buy your piggy bank to get a great Diamonds discount.")
                          : L10n::GetString("Collect at least {0} diamonds to buy your piggy bank.",
                                            PiggyBank::MIN_DIAMONDS_AMOUNT);
}

void PiggyBankPopupView::BuyPressed() {
    // The conditions are tested anew because the button reflects the moment of opening, and the
    // bank or the store may have changed since. The null test must stay first, as available() is
    // called through the pointer.
    if (!piggyBankShopItem_ || !PiggyBank::instance().enoughCollected() || !piggyBankShopItem_->available() ||
        !canAct())
        return;
    StorePurchase::Start(*piggyBankShopItem_);
}

}  // namespace Tavorin::Tessaro::Main::View::PiggyBankPopup
