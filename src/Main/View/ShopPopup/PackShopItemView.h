#pragma once
// A bundle sold through the store: its title, its diamonds and its extras (one per power-up
// type with "x" and the count, and "Energy" with the hours of infinite energy it gives).
#include "Main/Model/Shop/IapCurrencyShopItem.h"
#include "Main/View/ShopPopup/ShopItemView.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

class PackShopItemView : public ShopItemView {
public:
    // Each extra in EXTRAS_CONTENT is named after its power-up type, or ENERGY.
    struct Parts : ShopItemView::Parts {
        static constexpr const char* TITLE = "Title";
        static constexpr const char* PACK_VALUE_CONTENT = "PackValueContent";
        static constexpr const char* DIAMONDS = "Diamonds";
        static constexpr const char* EXTRAS_CONTENT = "ExtrasContent";
        static constexpr const char* ENERGY = "Energy";
    };

    int amount() const;
    Model::Shop::IapCurrencyShopItem* packShopItem() const;

protected:
    // Throws for an item that is not a store bundle.
    void Awake() override;
    Engine::GameObject* GetBuyButtonChild() override;
    // Throws "Unsupported additional item: <name>" for an extra that is not infinite energy.
    void Start() override;

private:
    void EnableExtra(const std::string& name, const std::string& text);
    // The shown extras side by side from the left, in the scene's order, without gaps; closer
    // together when they would not fit.
    void LayOutExtras();

    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> diamondsValueText_;
    Engine::Ref<Engine::GameObject> extrasContentChild_;
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
