#pragma once
// Inviting friends is not offered: the button binds a press to nothing and hides itself when
// the scene starts it, so templates that carry it show nothing.
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

class FacebookInviteButton final : public Engine::Component {
public:
    // The button is the BUTTON in the HOLDER.
    struct Parts {
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* BUTTON = "Button";
    };
    void Start() override;

private:
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
