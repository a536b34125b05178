#pragma once
// Tells the player the diamonds are not enough and leads to the shop, where diamonds are sold.
#include <functional>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::BuyMissingDiamondsPopup {

class BuyMissingDiamondsPopupView final : public PopupView {
public:
    // The message layout's parts, with the way to the shop in BUTTONS.
    struct Parts : PopupView::Parts {
        static constexpr const char* GO_TO_SHOP_BUTTON = "GoToShopButton";
    };

    // Set by the opener; the shop sells whole packs, so nothing here depends on it.
    std::function<void()> successCallback;

    // Closes the popup and opens the shop.
    void GoToShopPressed();

    Engine::Button* goToShopButton() const { return goToShopButton_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> goToShopButton_;
    Engine::Subscription goToShopClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::BuyMissingDiamondsPopup
