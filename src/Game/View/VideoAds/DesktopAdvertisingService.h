#pragma once
// The advertising service of the desktop build. A rewarded video is always ready and shows a
// card over the game (a 3 s countdown, Skip, and the close once the countdown has run out), so
// it can be watched or skipped by hand. The interstitial is ready only when the online
// settings configure ads (a game id for the platform); without them it answers that no ad is
// there, as an ad network without fill does, and a level starts without one.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Game/Model/VideoAds/ScriptedAdvertisingService.h"

namespace Tavorin::Tessaro::Game::View::VideoAds {

class DesktopAdvertisingService final : public Model::VideoAds::ScriptedAdvertisingService {
public:
    static constexpr const char* CARD_NAME = "TestVideoCard";
    // Builds the card for a placement, with the parts of TestVideoCardView under it.
    using CardBuilder = std::function<Engine::GameObject&(const std::string& placementId)>;

    explicit DesktopAdvertisingService(CardBuilder buildCard);
    std::string Name() const override { return "DesktopAdvertisingService"; }
    // A game id is the ad configuration: with one the interstitial is ready, without none is.
    void Initialize(const std::string& gameId, bool testMode) override;

protected:
    void Play(const std::string& placementId, Result result, std::function<void(ShowResult)> resultCallback) override;

private:
    CardBuilder buildCard_;
};

// The card's view: Skip ends the ad skipped at any time; Close, shown when the countdown
// ends, ends it finished.
class TestVideoCardView final : public Engine::Component {
public:
    static constexpr float COUNTDOWN_SECONDS = 3.0f;
    // The close starts inactive; the countdown is a label.
    struct Parts {
        static constexpr const char* SKIP = "Skip";
        static constexpr const char* CLOSE = "Close";
        static constexpr const char* COUNTDOWN = "Countdown";
    };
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
    Engine::Ref<Engine::GameObject> close_;
    Engine::Ref<Engine::TextLabel> countdown_;
};

}  // namespace Tavorin::Tessaro::Game::View::VideoAds
