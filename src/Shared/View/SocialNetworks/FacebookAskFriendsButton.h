#pragma once
// Asks all friends for a kind of gift ("coins100" or "energy") through the network's own
// dialog, at most once in 12 hours. "Active" shows while asking is allowed, "Inactive" with
// its "Timer" ("Ask again in 3:59:12") while it is not. Without a connection a press opens
// the connect popup instead.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Component.h"

namespace Tavorin::Tessaro::Shared::Model::SocialNetworks {
class AskFriendsRequest;
}

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

class FacebookAskFriendsButton final : public Engine::Component {
public:
    // ACTIVE while the player may ask; INACTIVE shows the wait in its TIMER.
    struct Parts {
        static constexpr const char* ACTIVE = "Active";
        static constexpr const char* INACTIVE = "Inactive";
        static constexpr const char* TIMER = "Timer";
    };
    std::string askFriendsType = "coins100";

    FacebookAskFriendsButton() = default;
    // A clone keeps its template's request type; it finds its parts again when it wakes.
    FacebookAskFriendsButton(const FacebookAskFriendsButton& other) : Component(other), askFriendsType(other.askFriendsType) {}
    FacebookAskFriendsButton& operator=(const FacebookAskFriendsButton&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnClick();

private:
    Model::SocialNetworks::AskFriendsRequest* askFriendsRequest_ = nullptr;
    Engine::GameObject* active_ = nullptr;
    Engine::GameObject* inactive_ = nullptr;
    Engine::TextLabel* timer_ = nullptr;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
