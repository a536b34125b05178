#pragma once
// Sells the end of the ads between levels for the store's price. The purchase runs behind the
// loading popup; a successful one closes this popup with the other popups of the purchase.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::BuyNoAdsPopup {

class BuyNoAdsPopupView final : public PopupView {
public:
    using NoAdsShopItem = ::Tavorin::Tessaro::Main::Model::Shop::NoAdsShopItem;

    void Open() override;
    // Starts the store purchase; nothing while the store cannot sell it or a purchase runs.
    void BuyPressed();

    NoAdsShopItem* noAdsShopItem() const { return noAdsShopItem_; }
    Engine::Button* buttonButton() const { return buttonButton_.Get(); }
    Engine::TextLabel* buttonTextText() const { return buttonTextText_.Get(); }

protected:
    void Awake() override;

private:
    NoAdsShopItem* noAdsShopItem_ = nullptr;
    Engine::Ref<Engine::Button> buttonButton_;
    Engine::Ref<Engine::TextLabel> buttonTextText_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::BuyNoAdsPopup
