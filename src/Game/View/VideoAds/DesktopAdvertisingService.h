#pragma once
// The advertising service of the desktop build: both placements are always ready, and each
// show draws a full-screen test card over the game (dark veil, "Test video", a 3 s countdown,
// Skip, and Close once the countdown has run out), so a rewarded video and the interstitial
// can be watched or skipped by hand.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Game/Model/VideoAds/ScriptedAdvertisingService.h"

namespace Tavorin::Tessaro::Game::View::VideoAds {

class DesktopAdvertisingService final : public Model::VideoAds::ScriptedAdvertisingService {
public:
    static constexpr const char* CARD_NAME = "TestVideoCard";

    DesktopAdvertisingService();
    std::string Name() const override { return "DesktopAdvertisingService"; }

protected:
    void Play(const std::string& placementId, Result result, std::function<void(ShowResult)> resultCallback) override;
};

// The test card: Skip ends the ad skipped at any time; Close, shown when the countdown ends,
// ends it finished.
class TestVideoCardView final : public Engine::Component {
public:
    static constexpr float COUNTDOWN_SECONDS = 3.0f;
    std::function<void(Model::VideoAds::IAdvertisingService::ShowResult)> onResult;

    float remainingSeconds() const { return remaining_; }

protected:
    void Start() override;
    void Update() override;

private:
    void End(Model::VideoAds::IAdvertisingService::ShowResult result);

    float remaining_ = COUNTDOWN_SECONDS;
    bool ended_ = false;
    Engine::Subscription skipClick_;
    Engine::Subscription closeClick_;
};

}  // namespace Tavorin::Tessaro::Game::View::VideoAds
