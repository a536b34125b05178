#pragma once
// The inbox button of the map: shown from map level 7 on, with a red counter of the requests
// the player received; a press opens the inbox popup.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

class FacebookInboxButton final : public Engine::Component {
public:
    // The HOLDER is the button, with the COUNTER badge and its VALUE.
    struct Parts {
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* COUNTER = "Counter";
        static constexpr const char* VALUE = "Value";
    };
    static constexpr int FIRST_LEVEL_SHOWN = 7;

    void Awake() override;
    void Update() override;
    void OnClick();
    // Asks the social network for the received requests (a template may bind it).
    void GetRequests();

    int oldCount() const { return oldCount_; }
    bool visible() const { return visible_; }

private:
    void RefreshCounter(int count);

    int oldCount_ = -1;
    bool visible_ = false;
    Engine::GameObject* holder_ = nullptr;
    Engine::GameObject* counter_ = nullptr;
    Engine::TextLabel* value_ = nullptr;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
