/*
 * Labels a currency pack with the units it gives, split into a paid and a free part when the scene
 * has a label for the free one. The base class finds the shop item while waking, and the labels
 * are filled at start.
 */
#include "Main/View/ShopPopup/CurrencyShopItemView.h"

#include <stdexcept>
#include <string>

#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::View::OptionalPart;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

Model::Shop::CurrencyShopItemBase* CurrencyShopItemView::currencyShopItem() const {
    return dynamic_cast<Model::Shop::CurrencyShopItemBase*>(shopItem());
}

int CurrencyShopItemView::amount() const {
    const auto* item = currencyShopItem();
    return item ? item->amount() : 0;
}

void CurrencyShopItemView::Awake() {
    ShopItemView::Awake();
    // The base leaves the item null when the name is unknown, and that case passes here without a
    // throw.
    if (shopItem() && !currencyShopItem())
        throw std::runtime_error(GetGameObject().Path() + " sells " + shopItem()->name() + ", which gives no currency");
    valueProductText_ = RequirePart<Engine::TextLabel>(*this, Parts::VALUE_PRODUCT);
    valueDiscountText_ = OptionalPart<Engine::TextLabel>(GetGameObject(), Parts::VALUE_DISCOUNT);
}

void CurrencyShopItemView::Start() {
    ShopItemView::Start();
    const auto* item = currencyShopItem();
    if (!item) return;
    int shown = item->amount();
    if (auto* discount = valueDiscountText_.Get()) {
        discount->text = item->freeAmount() != 0 ? L10n::GetString("+{0} FREE", item->freeAmount()) : std::string();
        // An item of 550 units with 50 free shows 500 and "+50 FREE"; without the discount label
        // the product label shows all 550.
        shown -= item->freeAmount();
    }
    if (auto* product = valueProductText_.Get()) product->text = std::to_string(shown);
}

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
