/*
 * Fills the view of a store bundle from its item: title, diamond count and a badge for each kind
 * of extra. Waking finds the parts and hides the extras, starting switches on the ones the bundle
 * holds, and the layout then spreads what is active over the row. That order matters, because the
 * layout counts only active children.
 */
#include "Main/View/ShopPopup/PackShopItemView.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Rendering/RectTransform.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

using ::Tavorin::Tessaro::Shared::View::OptionalPart;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

// Null both for no item and for an item of another kind, so Awake asks shopItem() too to tell the
// two apart.
Model::Shop::IapCurrencyShopItem* PackShopItemView::packShopItem() const {
    return dynamic_cast<Model::Shop::IapCurrencyShopItem*>(shopItem());
}

int PackShopItemView::amount() const {
    const auto* item = packShopItem();
    return item ? item->amount() : 0;
}

// The base Awake calls this override to find the button, which sits inside the pack content here
// instead of directly below the object.
Engine::GameObject* PackShopItemView::GetBuyButtonChild() {
    return OptionalPart(GetGameObject(), {Parts::PACK_VALUE_CONTENT, Parts::BUY_BUTTON});
}

void PackShopItemView::Awake() {
    ShopItemView::Awake();
    if (shopItem() && !packShopItem())
        throw std::runtime_error(GetGameObject().Path() + " sells " + shopItem()->name() + ", which is no store bundle");
    titleText_ = RequirePart<Engine::TextLabel>(*this, Parts::TITLE);
    diamondsValueText_ =
        RequirePart<Engine::TextLabel>(*this, {Parts::PACK_VALUE_CONTENT, Parts::DIAMONDS, Parts::VALUE});
    extrasContentChild_ = RequirePart(*this, {Parts::PACK_VALUE_CONTENT, Parts::EXTRAS_CONTENT});
    if (auto* extras = extrasContentChild_.Get())
        for (Engine::GameObject* extra : extras->Children()) extra->SetActive(false);
}

void PackShopItemView::Start() {
    ShopItemView::Start();
    const auto* item = packShopItem();
    if (!item) return;
    if (auto* label = diamondsValueText_.Get()) label->text = std::to_string(item->amount());
    if (auto* label = titleText_.Get()) label->text = item->localizedFriendlyName();
    for (const auto& powerUp : item->powerUps())
        EnableExtra(Shared::Model::EnumUtil::Name(powerUp.type), "x" + std::to_string(powerUp.amount));
    // A bundle may hold several energy items; the badge shows all the hours it gives.
    int energyMinutes = 0;
    for (const auto& name : item->additionalItems()) {
        const auto* energy = dynamic_cast<const Model::Shop::InfiniteEnergyShopItem*>(Model::Shop::ShopItem::FindByName(name));
        // A name that finds no item ends here too, because casting a null pointer gives null.
        if (!energy) throw std::runtime_error("Unsupported additional item: " + name);
        energyMinutes += energy->minutes();
    }
    // Minutes are summed before the division, which drops the rest: 90 and 60 minutes give 150 and
    // show "2h".
    if (!item->additionalItems().empty()) EnableExtra(Parts::ENERGY, std::to_string(energyMinutes / 60) + "h");
    LayOutExtras();
}

void PackShopItemView::LayOutExtras() {
    Engine::GameObject* extras = extrasContentChild_.Get();
    auto* area = extras ? extras->GetComponent<Engine::RectTransform>() : nullptr;
    if (!area) return;
    std::vector<Engine::RectTransform*> shown;
    for (Engine::GameObject* extra : extras->Children())
        if (auto* rect = extra->GetComponent<Engine::RectTransform>(); rect && extra->ActiveSelf()) shown.push_back(rect);
    // Leaving here keeps front() and the division by the count below from meeting an empty list.
    if (shown.empty()) return;
    // A bundle with many extras closes them up so they stay inside their row.
    const float width = shown.front()->sizeDelta.x;
    // Four extras 100 wide in a row of 300 step by 75 and overlap, the first at -112.5 and the
    // last at 112.5; two of them step by 100, from -100 to 0.
    const float step = std::min(width, area->sizeDelta.x / static_cast<float>(shown.size()));
    const float left = -area->sizeDelta.x / 2 + step / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = left + step * static_cast<float>(i);
}

void PackShopItemView::EnableExtra(const std::string& name, const std::string& text) {
    Engine::GameObject* extras = extrasContentChild_.Get();
    Engine::GameObject* extra = extras ? RequirePart(*this, *extras, name) : nullptr;
    if (!extra) return;
    extra->SetActive(true);
    if (auto* label = extra->GetComponentInChildren<Engine::TextLabel>(true)) label->text = text;
}

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
