#pragma once
// Swaps diamonds for exactly the coins the player is missing (100 coins a diamond, rounded up),
// so a purchase priced in coins can go on. Too few diamonds lead on to the missing diamonds.
#include <functional>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::BuyMissingCoinsPopup {

class BuyMissingCoinsPopupView final : public PopupView {
public:
    // The price offer's parts; in its pay button the diamonds to pay sit in
    // BUY_WITH_CURRENCY_CONTENT/VALUE beside the diamond icon.
    struct Parts : PopupView::Parts {
        static constexpr const char* BUY_WITH_CURRENCY_CONTENT = "BuyWithCurrencyContent";
        static constexpr const char* VALUE = "Value";
    };

    // Set by the opener before the popup opens: the coins missing, and what to do once they
    // are bought (may be empty).
    int amount = 0;
    std::function<void()> successCallback;

    void Open() override;
    // Pays the diamonds once per opening; bought, the coins come, the popup closes and the
    // callback runs.
    void BuyPressed();

    int requiredDiamondsAmount() const { return requiredDiamondsAmount_; }
    Engine::GameObject* buyWithCurrencyContentChild() const { return buyWithCurrencyContentChild_.Get(); }
    Engine::TextLabel* buyWithCurrencyValueText() const { return buyWithCurrencyValueText_.Get(); }
    Engine::TextLabel* descriptionText() const { return descriptionText_.Get(); }
    Engine::Button* buyButton() const { return buyButton_.Get(); }

protected:
    void Awake() override;

private:
    int requiredDiamondsAmount_ = 0;
    Engine::Ref<Engine::GameObject> buyWithCurrencyContentChild_;
    Engine::Ref<Engine::TextLabel> buyWithCurrencyValueText_;
    Engine::Ref<Engine::TextLabel> descriptionText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Subscription buyClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::BuyMissingCoinsPopup
