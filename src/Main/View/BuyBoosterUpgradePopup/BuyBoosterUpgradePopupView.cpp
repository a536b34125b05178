/*
 * Shows what the next upgrade of one booster costs and takes the payment for it. The opener sets
 * the booster before Open, which fills the parts and then listens for saves of the booster, so the
 * count and the price follow changes made elsewhere. A paid press closes this popup and hands over
 * to the details popup, while a refused payment opens the shop and leaves this popup usable.
 */
#include "Main/View/BuyBoosterUpgradePopup/BuyBoosterUpgradePopupView.h"

#include "Game/Model/Boosters/Booster.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"
#include "Main/View/CurrenciesPanel/CurrencyView.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BuyBoosterUpgradePopup {

namespace {
using ::Tavorin::Tessaro::Shared::Model::EnumUtil;
using ::Tavorin::Tessaro::Shared::View::RequirePart;
}  // namespace

BuyBoosterUpgradePopupView::BuyBoosterUpgradePopupView() {
    // The price is in diamonds.
    const CurrenciesPanel::CurrencyViewTypes diamonds{typeid(CurrenciesPanel::DiamondsCurrencyView)};
    SetVisibleCurrencyViewTypes(&diamonds);
}

void BuyBoosterUpgradePopupView::Awake() {
    PopupView::Awake();
    boosterChild_ = RequirePart(*this, Parts::BOOSTER);
    buttonContentValueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::BUTTONS, Parts::PAY_BUTTON, Parts::TEXT});
    buyButton_ = RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::PAY_BUTTON});
    cardsContentChild_ = RequirePart(*this, Parts::CARDS_CONTENT);
    cardsContentIconChild_ = RequirePart(*this, {Parts::CARDS_CONTENT, Parts::ICON});
    cardsContentNotCompletedChild_ = RequirePart(*this, {Parts::CARDS_CONTENT, Parts::NOT_COMPLETED});
    cardsContentNotCompletedValueText_ =
        RequirePart<Engine::TextLabel>(*this, {Parts::CARDS_CONTENT, Parts::NOT_COMPLETED, Parts::VALUE});
    if (auto* button = buyButton_.Get()) buyClick_ = button->OnClick().Subscribe([this] { BuyPressed(); });
}

// The base opens first, because a popup opened for the first time finds its parts there and
// UpdateBooster fills them.
void BuyBoosterUpgradePopupView::Open() {
    PopupView::Open();
    UpdateBooster();
    if (booster) boosterSaved_ = booster->OnSaved().Subscribe([this] { UpdateBooster(); });
}

void BuyBoosterUpgradePopupView::Close() {
    // Dropped before the base closes, so a save during or after the closing no longer refreshes
    // this popup.
    boosterSaved_ = {};
    PopupView::Close();
}

void BuyBoosterUpgradePopupView::UpdateBooster() {
    if (!booster) return;
    // At the top level there is no next price, so the labels are left as they were. The check for
    // a running close keeps a save from closing the popup twice.
    if (booster->maxLevelReached()) {
        // Nothing left to buy (an upgrade elsewhere got there first).
        if (isOpen() && !isClosing()) Close();
        return;
    }
    const int missing = booster->missingCardsInThisLevel();
    // With no card missing the badge is hidden, though its text is still set to "x0".
    if (auto* notCompleted = cardsContentNotCompletedChild_.Get()) notCompleted->SetActive(missing > 0);
    if (cardsContentNotCompletedValueText_) cardsContentNotCompletedValueText_->text = "x" + std::to_string(missing);
    if (buttonContentValueText_) buttonContentValueText_->text = std::to_string(booster->diamondsUpgradePrice());
    const std::string name = EnumUtil::Name(booster->name());
    auto* assets = MainAssetsManager::instance();
    for (auto* holder : {boosterChild_.Get(), cardsContentIconChild_.Get()}) {
        if (!holder) continue;
        // This runs again on each save, so the former character goes first, or copies would pile
        // up in the holder.
        DeleteAllChildren(holder);
        if (assets) assets->InstantiateCharacter(name, holder);
    }
    // One card per reel lies in the layout and just the booster's own stays visible. The object
    // names count from 1: reel index 0 shows "BoosterCardReel1".
    if (auto* cards = cardsContentChild_.Get())
        for (int reel = 0; reel < REELS; ++reel)
            if (auto* card = cards->FindChild(Parts::BoosterCardReel(reel))) card->SetActive(reel == booster->reelIndex());
}

void BuyBoosterUpgradePopupView::BuyPressed() {
    // One payment per opening: a second press would pay for cards already there.
    if (!booster || booster->maxLevelReached() || booster->diamondsUpgradePrice() <= 0 || !ActOnce()) return;
    if (!booster->PayForUpgrade()) {
        // Gives back the action taken by ActOnce above, so the player can press again after a
        // visit to the shop.
        AllowActAgain();
        if (auto* mainView = MainView::instance()) mainView->OpenShopPopup();
        return;
    }
    Close();
    auto* manager = PopupManager::instance();
    auto* details = manager ? dynamic_cast<BoostersDetailsPopup::BoosterDetailsPopupView*>(
                                  manager->FindPopupView(typeid(BoostersDetailsPopup::BoosterDetailsPopupView)))
                            : nullptr;
    // The upgrade plays only if the details are open on this same booster; otherwise the payment
    // stands without the animation being started here.
    if (details && details->isOpen() && details->booster == booster) details->Upgrade();
}

}  // namespace Tavorin::Tessaro::Main::View::BuyBoosterUpgradePopup
