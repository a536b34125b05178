#include "Game/View/VideoAds/DesktopAdvertisingService.h"

#include <cmath>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Shared/Model/Log.h"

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

void DesktopAdvertisingService::Play(const std::string& placementId, Result, std::function<void(ShowResult)> resultCallback) {
    Shared::Model::Log("DesktopAdvertisingService").Debug("Showing the video card for " + placementId);
    buildCard_(placementId).AddComponent<TestVideoCardView>().onResult = std::move(resultCallback);
}

void TestVideoCardView::Start() {
    auto& card = GetGameObject();
    if (auto* skip = card.Find("Skip")) {
        skipClick_ = skip->GetComponent<Engine::Button>()->OnClick().Subscribe([this] { End(ShowResult::Skipped); });
    }
    if (auto* close = card.Find("Close")) {
        closeClick_ = close->GetComponent<Engine::Button>()->OnClick().Subscribe([this] { End(ShowResult::Finished); });
    }
}

void TestVideoCardView::Update() {
    if (remaining_ <= 0) return;
    // Real time: a paused game (time scale 0 behind a popup) still lets the card count down.
    remaining_ = std::max(0.0f, remaining_ - Engine::Time::RealDeltaTime());
    auto& card = GetGameObject();
    if (auto* countdown = card.Find("Countdown")) {
        countdown->GetComponent<Engine::TextLabel>()->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
    }
    if (remaining_ <= 0) {
        if (auto* countdown = card.Find("Countdown")) countdown->SetActive(false);
        if (auto* close = card.Find("Close")) close->SetActive(true);
    }
}

void TestVideoCardView::End(ShowResult result) {
    if (ended_) return;
    ended_ = true;
    if (onResult) onResult(result);
    Engine::Destroy(&GetGameObject());
}

}  // namespace Tavorin::Tessaro::Game::View::VideoAds
