/*
 * Answers requests to play an ad with an interactive card instead of a video. The service marks
 * placements ready and, on a play, has the injected builder create the card and moves the result
 * callback into it. From then on the card runs alone: it counts down, reveals its close button,
 * reports one result and destroys itself.
 */
#include "Game/View/VideoAds/DesktopAdvertisingService.h"

#include <cmath>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::VideoAds {
namespace {
using Model::VideoAds::EngineVideoAdsProvider;
using ShowResult = Model::VideoAds::IAdvertisingService::ShowResult;
}  // namespace

DesktopAdvertisingService::DesktopAdvertisingService(CardBuilder buildCard) : buildCard_(std::move(buildCard)) {
    SetReady(EngineVideoAdsProvider::REWARDED_VIDEO_PLACEMENT, true);
}

void DesktopAdvertisingService::Initialize(const std::string& gameId, bool testMode) {
    ScriptedAdvertisingService::Initialize(gameId, testMode);
    SetReady(EngineVideoAdsProvider::INTERSTITIAL_VIDEO_PLACEMENT, !gameId.empty());
}

// The result passed in is ignored, since the button pressed on the card decides the outcome.
void DesktopAdvertisingService::Play(const std::string& placementId, Result, std::function<void(ShowResult)> resultCallback) {
    Shared::Model::Log("DesktopAdvertisingService").Debug("Showing the video card for " + placementId);
    buildCard_(placementId).AddComponent<TestVideoCardView>().onResult = std::move(resultCallback);
}

void TestVideoCardView::Start() {
    if (auto* skip = Shared::View::RequirePart<Engine::Button>(*this, Parts::SKIP))
        skipClick_ = skip->OnClick().Subscribe([this] { End(ShowResult::Skipped); });
    if (auto* close = Shared::View::RequirePart<Engine::Button>(*this, Parts::CLOSE)) {
        close_ = close->GetGameObject();
        closeClick_ = close->OnClick().Subscribe([this] { End(ShowResult::Finished); });
    }
    countdown_ = Shared::View::RequirePart<Engine::TextLabel>(*this, Parts::COUNTDOWN);
}

void TestVideoCardView::Update() {
    // Once the countdown has reached zero, later frames stop here, so the label and the close
    // button are switched just once.
    if (remaining_ <= 0) return;
    // Real time: a paused game (time scale 0 behind a popup) still lets the card count down.
    remaining_ = std::max(0.0f, remaining_ - Engine::Time::RealDeltaTime());
    auto* countdown = countdown_.Get();
    // Rounding up makes 2.3 s left read "3", and "1" stays until the time is fully used up.
    if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
    if (remaining_ <= 0) {
        if (countdown) countdown->GetGameObject().SetActive(false);
        if (auto* close = close_.Get()) close->SetActive(true);
    }
}

void TestVideoCardView::End(ShowResult result) {
    // The flag is set before the callback runs, so a second click, or a callback that leads back
    // here, cannot report twice.
    if (ended_) return;
    ended_ = true;
    if (onResult) onResult(result);
    Engine::Destroy(&GetGameObject());
}

}  // namespace Tavorin::Tessaro::Game::View::VideoAds
