#pragma once
// Says that the login or the cloud sync did not come about; "ConnectButton" tries again in a
// new connect popup.
#include "Engine/Core/Event.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::ConnectionFailurePopup {

class ConnectionFailurePopupView final : public PopupView {
public:
    struct Parts : PopupView::Parts {
        static constexpr const char* CONNECT_BUTTON = "ConnectButton";
    };

    ConnectionFailurePopupView() = default;
    ConnectionFailurePopupView(const ConnectionFailurePopupView& other) : PopupView(other) {}

    void ConnectPressed();

protected:
    void Awake() override;

private:
    Engine::Subscription connectClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::ConnectionFailurePopup
