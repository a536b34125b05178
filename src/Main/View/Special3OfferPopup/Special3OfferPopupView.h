#pragma once
// The Special3 offer: a large diamonds pack for the price of a smaller one, for an hour. The
// regular pack's price stands beside it as the old price.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/Shared/OfferPopupBaseView.h"

namespace Tavorin::Tessaro::Main::View::Special3OfferPopup {

class Special3OfferPopupView final : public Shared::OfferPopupBaseView {
public:
    // In OFFER_BOX the pack's VALUE, its VALUE_PRICE and the regular pack's VALUE_PRICE_OLD.
    struct Parts : Shared::OfferPopupBaseView::Parts {
        static constexpr const char* OFFER_BOX = "OfferBox";
        static constexpr const char* VALUE_PRICE = "ValuePrice";
        static constexpr const char* VALUE_PRICE_OLD = "ValuePriceOld";
    };
    // The regular pack whose price is shown struck through.
    static constexpr const char* REGULAR_PACK_ITEM = "Diamonds3";

    void Open() override;

    Engine::TextLabel* valueText() const { return valueText_.Get(); }
    Engine::TextLabel* valuePriceText() const { return valuePriceText_.Get(); }
    Engine::TextLabel* valuePriceOldText() const { return valuePriceOldText_.Get(); }
    Engine::Button* buyButton() const { return buyButton_.Get(); }

protected:
    void Awake() override;
    LimitedOffer& GetLimitedOffer() override;

private:
    Engine::Ref<Engine::TextLabel> valueText_;
    Engine::Ref<Engine::TextLabel> valuePriceText_;
    Engine::Ref<Engine::TextLabel> valuePriceOldText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Subscription buyClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::Special3OfferPopup
