#include "Game/View/VideoAds/DesktopAdvertisingService.h"

#include <cmath>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Game/Model/VideoAds/EngineVideoAdsProvider.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View::VideoAds {
namespace {
using Model::VideoAds::EngineVideoAdsProvider;
using Scenes::SceneBuilding;
using ShowResult = Model::VideoAds::IAdvertisingService::ShowResult;

constexpr int CARD_ORDER = SceneBuilding::LOADER_ORDER + 100;

Engine::GameObject& AddButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position) {
    Engine::GameObject& button = SceneBuilding::AddUi(parent, name, position, {260, 110});
    SceneBuilding::AddImage(button, "").color = SceneBuilding::Hex(0x3C78D8);
    button.AddComponent<Engine::Button>();
    SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(button, "Text"), name, 40, SceneBuilding::Hex(0xFFFFFF), true);
    return button;
}
}  // namespace

DesktopAdvertisingService::DesktopAdvertisingService() {
    SetReady(EngineVideoAdsProvider::REWARDED_VIDEO_PLACEMENT, true);
    SetReady(EngineVideoAdsProvider::INTERSTITIAL_VIDEO_PLACEMENT, true);
}

void DesktopAdvertisingService::Play(const std::string& placementId, Result, std::function<void(ShowResult)> resultCallback) {
    Shared::Model::Log("DesktopAdvertisingService").Debug("Showing the test card for " + placementId);
    // In the main scene, which stays loaded while the map and the levels come and go.
    Engine::Scene* main = Engine::SceneManager::GetSceneByName("Main");
    Engine::GameObject& card = main ? Engine::GameObject::Create(CARD_NAME, *main) : Engine::GameObject::Create(CARD_NAME);
    // Its own raycaster: the card takes every touch while it shows.
    card.AddComponent<Engine::GraphicRaycaster>();
    SceneBuilding::AddCanvas(card, Shared::View::SortingLayers::POPUPS, CARD_ORDER);
    SceneBuilding::AddImage(card, "").color = SceneBuilding::Hex(0x000000, 0.85f);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(card, "Title", {0, 220}, {900, 120}), "Test video", 72,
                            SceneBuilding::Hex(0xFFFFFF), true);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(card, "Placement", {0, 120}, {900, 70}), placementId, 36,
                            SceneBuilding::Hex(0xB0B0B0));
    SceneBuilding::AddLabel(SceneBuilding::AddUi(card, "Countdown", {0, 0}, {300, 120}), "3", 96,
                            SceneBuilding::Hex(0xFFD24A), true);
    AddButton(card, "Skip", {-180, -200});
    AddButton(card, "Close", {180, -200}).SetActive(false);
    card.AddComponent<TestVideoCardView>().onResult = std::move(resultCallback);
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
