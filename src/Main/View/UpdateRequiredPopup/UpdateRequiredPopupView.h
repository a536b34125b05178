#pragma once
// Shown instead of the game when this version is older than the one the game requires: a text
// ("Description") and one button ("OkButton") that opens the store page; the popup stays open.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::UpdateRequiredPopup {

class UpdateRequiredPopupView final : public PopupView {
public:
    // OK_BUTTON and the description in the PANEL.
    struct Parts : PopupView::Parts {
        static constexpr const char* OK_BUTTON = "OkButton";
    };
    static constexpr const char* DESCRIPTION = "Please update the game to keep playing.";

    UpdateRequiredPopupView() = default;
    UpdateRequiredPopupView(const UpdateRequiredPopupView& other) : PopupView(other) {}

    void Open() override;
    void OkButtonPressed();
    Engine::Button* okButton() const { return okButton_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> okButton_;
    Engine::Ref<Engine::TextLabel> description_;
    Engine::Subscription okClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::UpdateRequiredPopup
