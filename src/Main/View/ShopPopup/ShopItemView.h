#pragma once
// One shop item in any popup: it finds its item by its own object name, shows the price on its
// buy button, keeps the button interactable exactly while the item is available (checked when
// it is enabled and every 0.99 s after) and handles the press. Store purchases end in the main
// view's purchase handlers; items paid in diamonds deliver at once, and too few diamonds lead to
// the shop.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

class ShopItemView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // The buy button and its price labels: "Value" on the button, or "Active/Value" and
    // "Inactive/Value" for a button with two looks; each label is optional.
    struct Parts {
        static constexpr const char* BUY_BUTTON = "BuyButton";
        static constexpr const char* VALUE = "Value";
        static constexpr const char* ACTIVE = "Active";
        static constexpr const char* INACTIVE = "Inactive";
    };

    static constexpr float UPDATE_INTERVAL = 0.99f;
    // How far right a view revealed by FadeIn starts, and how long it slides.
    static constexpr float FADE_IN_OFFSET = 750;
    static constexpr float FADE_IN_DURATION = 0.6f;

    Model::Shop::ShopItem* shopItem() const { return shopItem_; }
    Engine::GameObject* buyButtonChild() const { return buyButtonChild_.Get(); }
    Engine::Button* buyButtonButton() const { return buyButtonButton_.Get(); }

    // Buys the item. A press on an item that is not available (between two checks) does nothing.
    virtual void BuyButtonPressed();
    // After a purchase that completed without the store: closes the shop when it is open.
    virtual void PurchaseSuccess();
    // Slides a hidden view in from the right; a view already active stays as it is.
    void FadeIn();

protected:
    // Throws "<object path> has no BuyButton!" without a buy button; an item the catalogue does
    // not hold deactivates the view with an error.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual Engine::GameObject* GetBuyButtonChild();
    // The buy button follows the item's availability.
    virtual void PeriodicUpdate();

private:
    void ShowPrice();

    Model::Shop::ShopItem* shopItem_ = nullptr;
    Engine::Ref<Engine::GameObject> buyButtonChild_;
    Engine::Ref<Engine::Button> buyButtonButton_;
    Engine::Ref<Engine::TextLabel> buyButtonValueText_;
    Engine::Ref<Engine::TextLabel> buyButtonActiveValueText_;
    Engine::Ref<Engine::TextLabel> buyButtonInactiveValueText_;
    Engine::Subscription buyClick_;
    // Where the layout puts the view; FadeIn slides it back there.
    float restX_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
