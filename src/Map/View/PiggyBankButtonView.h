#pragma once
// The map's piggy-bank button: shown while the piggy bank can be bought and holds diamonds,
// with its diamonds or, once full, the full look; a tap opens the piggy-bank popup.
#include "Map/View/MapFeatureButtonView.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
class ShopItem;
}

namespace Tavorin::Tessaro::Map::View {

class PiggyBankButtonView final : public MapFeatureButtonView {
public:
    // In the HOLDER, EMPTY with the bank's VALUE, and FULL.
    struct Parts : MapFeatureButtonView::Parts {
        static constexpr const char* EMPTY = "Empty";
        static constexpr const char* FULL = "Full";
        static constexpr const char* VALUE = "Value";
    };
    static constexpr const char* SHOP_ITEM_NAME = "PiggyBank";

    void ButtonPressed() override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> emptyChild_;
    Engine::Ref<Engine::TextLabel> emptyValueText_;
    Engine::Ref<Engine::GameObject> fullChild_;
    Main::Model::Shop::ShopItem* piggyBankShopItem_ = nullptr;
    int shownAmount_ = -1;
};

}  // namespace Tavorin::Tessaro::Map::View
