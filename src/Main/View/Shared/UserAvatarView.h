#pragma once
// The player's own avatar, kept up to date: shown again whenever the own profile changes or
// the social account is connected or disconnected (the social picture is the player's own).
#include "Engine/Core/Event.h"
#include "Main/View/Shared/AvatarView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class UserAvatarView final : public AvatarView {
public:
    // The own profile's avatar (none without a profile) with the network's user id.
    void Show();

protected:
    void Start() override;

private:
    Engine::Subscription meChanged_;
    Engine::Subscription connectionChanged_;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
