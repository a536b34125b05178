#pragma once
// Shows its "Holder" while the social network is ready and the player not connected; a press
// opens the connect popup. The button takes no press while a connection is under way.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

class FacebookConnectButton final : public Engine::Component {
public:
    // The HOLDER is the button, with its ICON and TEXT.
    struct Parts {
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* ICON = "Icon";
        static constexpr const char* TEXT = "Text";
    };
    void Awake() override;
    void Update() override;
    void OnClick();

private:
    Engine::GameObject* holder_ = nullptr;
    Engine::Button* button_ = nullptr;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
