#include "Map/View/MapView.h"

#include <memory>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
void Log(const std::string& message) { Engine::Services::Log().Info("MapView: " + message); }
}  // namespace

void MapView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    canvasMap_ = GetGameObject().FindChild("Canvas Map");
    canvasUI_ = GetGameObject().FindChild("CanvasUI");
    playButtonChild_ = GetGameObject().Find("CanvasUI/BottomPanel/PlayButton");
    if (!canvasUI_ || !playButtonChild_) throw std::runtime_error("MapView needs CanvasUI/BottomPanel/PlayButton");
    playButton_ = playButtonChild_->GetComponent<Engine::Button>();
    if (auto* text = playButtonChild_->FindChild("Text")) playButtonText_ = text->GetComponent<Engine::TextLabel>();
    if (auto* button = playButton_.Get()) playClick_ = button->OnClick().Subscribe([this] { Play(); });
}

void MapView::Start() {
    UpdateState();
    started_ = true;
}

bool MapView::isVisible() const { return canvasUI_ && canvasUI_->ActiveSelf(); }

bool MapView::playButtonVisisble() const { return playButtonChild_ && playButtonChild_->ActiveInHierarchy(); }

void MapView::UpdateState() {
    if (auto* label = playButtonText_.Get())
        label->text = "Level " + std::to_string(Model::MapModel::instance().currentLevelNumberCapped());
}

void MapView::SetVisible(bool visible) {
    Log(std::string("SetVisible ") + (visible ? "True" : "False"));
    if (auto* map = canvasMap_.Get()) map->SetActive(visible);
    if (auto* ui = canvasUI_.Get()) ui->SetActive(visible);
}

void MapView::ShowPlayButton(bool show) {
    if (auto* button = playButtonChild_.Get()) button->SetActive(show);
}

void MapView::AnimateOnEnterMap(int previousLevelNumberUncapped, int currentLevelNumberUncapped) {
    if (previousLevelNumberUncapped == currentLevelNumberUncapped) return;
    if (auto* mainView = Main::View::MainView::instance())
        mainView->QueueCoroutineOnEnterMap(UNLOCK_PRIORITY,
                                           AnimateLevelUnlockedCo(previousLevelNumberUncapped, currentLevelNumberUncapped));
}

Engine::Routine MapView::AnimateLevelUnlockedCo(int previousLevelNumber, int currentLevelNumber) {
    // Until the level buttons are built, the unlock is a line in the log and a count.
    Log("AnimateLevelUnlockedCo " + std::to_string(previousLevelNumber) + " -> " + std::to_string(currentLevelNumber));
    if (auto* map = instance()) ++map->unlockRoutinesRun_;
    co_return;
}

void MapView::Play() { Play(Model::MapModel::instance().currentLevelNumberCapped()); }

void MapView::Play(int levelNumber) {
    // Taps before the map entry has finished are ignored, as on the level buttons.
    if (!playButtonVisisble()) return;
    auto* mainView = Main::View::MainView::instance();
    if (!mainView) return;
    std::unique_ptr<Game::Model::Levels::Level> level;
    try {
        level = std::make_unique<Game::Model::Levels::Level>(Main::View::MainView::MAP_GROUP, levelNumber);
    } catch (const std::exception& e) {
        Engine::Services::Log().Error("MapView: cannot read level " + std::to_string(levelNumber) + ": " + e.what());
        return;
    }
    mainView->PlayMapLevel(std::move(level));
}

}  // namespace Tavorin::Tessaro::Map::View
