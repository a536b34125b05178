#pragma once
// The weekly energy offer: diamonds with hours of infinite energy, for a day. The buy button
// shows the store's price.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/Shared/OfferPopupBaseView.h"

namespace Tavorin::Tessaro::Main::View::WeeklyEnergyOfferPopup {

class WeeklyEnergyOfferPopupView final : public Shared::OfferPopupBaseView {
public:
    void Open() override;

    Engine::TextLabel* buyButtonValueText() const { return buyButtonValueText_.Get(); }
    Engine::Button* buyButton() const { return buyButton_.Get(); }

protected:
    void Awake() override;
    LimitedOffer& GetLimitedOffer() override;

private:
    Engine::Ref<Engine::TextLabel> buyButtonValueText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Subscription buyClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::WeeklyEnergyOfferPopup
