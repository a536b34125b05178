#pragma once
// Asks before logging the player out of the social network; "DisconnectButton" logs out.
#include "Engine/Core/Event.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::DisconnectPopup {

class DisconnectPopupView final : public PopupView {
public:
    struct Parts : PopupView::Parts {
        static constexpr const char* DISCONNECT_BUTTON = "DisconnectButton";
    };

    DisconnectPopupView() = default;
    DisconnectPopupView(const DisconnectPopupView& other) : PopupView(other) {}

    void DisconnectPressed();

protected:
    void Awake() override;

private:
    Engine::Subscription disconnectClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::DisconnectPopup
