/*
 * Fills a currency treasure's row entry and counts its amount up. Awake finds the labels and
 * builds the helper, CollectTreasure remembers the treasure and writes 0, and OnPlacement starts a
 * tween up to its valueIncrease(). CollectTreasure has to run first, as OnPlacement does nothing
 * without a remembered treasure.
 */
#include "Main/View/OpenChestPopup/CurrencyTreasureView.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Tweens/Tween.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OpenChestPopup {

namespace {
bool EndsWith(const std::string& text, const std::string& end) {
    // The size check comes first because a text shorter than the ending would wrap the unsigned
    // subtraction.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void CurrencyTreasureView::Awake() {
    using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    if (auto* title = RequirePart(*this, Parts::TEXT_TITLE))
        textTitle_ = RequireChildComponent<Engine::TextLabel>(*this, *title);
    Engine::GameObject* value = RequirePart(*this, Parts::TEXT_VALUE);
    if (value) textValue_ = RequireChildComponent<Engine::TextLabel>(*this, *value);
    // Built after the lookups because it takes their results; without a value child the Animator
    // passed is null.
    countUpHelper_ = std::make_shared<CountUpHelper>(textValue_, value ? value->GetComponent<Engine::Animator>() : nullptr,
                                                     countUpSound);
}

void CurrencyTreasureView::OnDisable() {
    if (countUpTweenId_) Engine::Tween::Cancel(countUpTweenId_);
    countUpTweenId_ = 0;
}

void CurrencyTreasureView::CollectTreasure(::Tavorin::Tessaro::Shared::Model::Chests::Treasure& treasure) {
    auto* currencyTreasure = dynamic_cast<::Tavorin::Tessaro::Shared::Model::Chests::CurrencyTreasure*>(&treasure);
    if (!currencyTreasure) throw std::invalid_argument("CurrencyTreasureView cannot show this treasure");
    currencyTreasure_ = currencyTreasure;
    const auto& currency = currencyTreasure->currency();
    if (auto* title = textTitle_.Get()) title->text = currency.friendlyName();
    if (auto* value = textValue_.Get()) value->text = "0";
    const std::string iconName = currency.name() + "Icon";
    // Only children whose name ends in Icon are switched, so the labels stay on; a currency named
    // Coins shows CoinsIcon and hides the other icons.
    for (auto* child : GetGameObject().Children())
        if (EndsWith(child->Name(), "Icon")) child->SetActive(child->Name() == iconName);
    treasure.Collect();
}

void CurrencyTreasureView::OnPlacement() {
    if (!currencyTreasure_) return;
    const int amount = currencyTreasure_->valueIncrease();
    // The tween's callback captures the helper weakly and not the view, so a late step after the
    // view is gone does nothing.
    std::weak_ptr<CountUpHelper> helper = countUpHelper_;
    // Rounding up still ends exactly on the total: for an amount of 50, a tween value of 12.5
    // shows 13 and 50 shows 50.
    countUpTweenId_ = Engine::Tween::Value(GetGameObject(), 0, static_cast<float>(amount), COUNT_UP_SECONDS,
                                           [helper](float value) {
                                               if (auto shown = helper.lock())
                                                   shown->UpdateValue(static_cast<int>(std::ceil(value)));
                                           })
                          .SetEase(Engine::Ease::Linear)
                          .Id();
}

}  // namespace Tavorin::Tessaro::Main::View::OpenChestPopup
