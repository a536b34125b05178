#pragma once
// Tells the player that a store purchase did not go through and that nothing was billed; a
// purchase the player cancelled reads as a cancel, anything else as a failure.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/Store/PurchaseFailureReason.h"

namespace Tavorin::Tessaro::Main::View::PurchaseFailedPopup {

class PurchaseFailedPopupView final : public PopupView {
public:
    using PurchaseFailureReason = ::Tavorin::Tessaro::Shared::Model::Store::PurchaseFailureReason;
    // The message layout's parts, with OK in BUTTONS, which closes the popup as its close button does.
    struct Parts : PopupView::Parts {
        static constexpr const char* OK_BUTTON = "OkButton";
    };

    // Set by the opener before the popup opens.
    PurchaseFailureReason purchaseFailureReason = PurchaseFailureReason::Unknown;

    // The currencies panel hides behind it.
    PurchaseFailedPopupView();

    void Open() override;

    Engine::TextLabel* titleText() const { return titleText_.Get(); }
    Engine::TextLabel* descriptionText() const { return descriptionText_.Get(); }
    Engine::Button* okButton() const { return okButton_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::TextLabel> titleText_;
    Engine::Ref<Engine::TextLabel> descriptionText_;
    Engine::Ref<Engine::Button> okButton_;
    Engine::Subscription okClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::PurchaseFailedPopup
