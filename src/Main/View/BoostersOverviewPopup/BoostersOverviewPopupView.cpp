/*
 * Gathers the booster cards below the popup at each opening, gives them the animation flag and
 * starts their opening animations once the base has finished opening. Both the lookup by place and
 * the animation start read the list gathered in Open, so before the first opening the lookup finds
 * nothing and returns null.
 */
#include "Main/View/BoostersOverviewPopup/BoostersOverviewPopupView.h"

#include <string>

#include "Main/View/CurrenciesPanel/CurrencyView.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"

namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup {

BoostersOverviewPopupView::BoostersOverviewPopupView() {
    // The diamonds buy the missing cards.
    const CurrenciesPanel::CurrencyViewTypes diamonds{typeid(CurrenciesPanel::DiamondsCurrencyView)};
    SetVisibleCurrencyViewTypes(&diamonds);
}

void BoostersOverviewPopupView::Open() {
    // Emptied first, or a second opening would list each card twice and animate it twice.
    boosterOverviewBoosterViews_.clear();
    // The cards read the flag as the base opening shows them.
    for (auto* card : GetGameObject().GetComponentsInChildren<BoostersOverviewBoosterView>(true)) {
        card->animateCardsProgress = animateCardsProgress;
        boosterOverviewBoosterViews_.emplace_back(card);
    }
    // Showing the popup enables the cards, which fill themselves from their boosters.
    PopupView::Open();
}

void BoostersOverviewPopupView::OpenFinished() {
    PopupView::OpenFinished();
    for (auto* card : boosterOverviewBoosterViews()) card->PlayOpeningAnimation();
}

BoostersOverviewBoosterView* BoostersOverviewPopupView::GetBoosterOverviewBoosterView(int reelIndex,
                                                                                     int indexOnReel) const {
    // The indexes go into the name unchanged, so reel 0 and place 2 look for "Reel0Position2".
    const std::string name = "Reel" + std::to_string(reelIndex) + "Position" + std::to_string(indexOnReel);
    for (auto* card : boosterOverviewBoosterViews())
        if (card->GetGameObject().Name() == name) return card;
    return nullptr;
}

std::vector<BoostersOverviewBoosterView*> BoostersOverviewPopupView::boosterOverviewBoosterViews() const {
    // Empty references are left out, so callers need no null check, and positions here need not
    // match the stored list.
    std::vector<BoostersOverviewBoosterView*> cards;
    for (const auto& card : boosterOverviewBoosterViews_)
        if (card) cards.push_back(card.Get());
    return cards;
}

}  // namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup
