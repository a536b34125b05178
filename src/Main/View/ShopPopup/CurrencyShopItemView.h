#pragma once
// A currency pack (a diamond pack of the shop): the units it gives, the free part of them apart
// ("+50 FREE") where the view has room for it.
#include "Main/Model/Shop/CurrencyShopItemBase.h"
#include "Main/View/ShopPopup/ShopItemView.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

class CurrencyShopItemView : public ShopItemView {
public:
    struct Parts : ShopItemView::Parts {
        static constexpr const char* VALUE_PRODUCT = "ValueProduct";
        static constexpr const char* VALUE_DISCOUNT = "ValueDiscount";
    };

    // The units the item delivers, free ones included.
    int amount() const;
    Model::Shop::CurrencyShopItemBase* currencyShopItem() const;

protected:
    // Throws for an item that gives no currency: the scene named the view after another kind.
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::TextLabel> valueProductText_;
    Engine::Ref<Engine::TextLabel> valueDiscountText_;
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
