#include "Map/View/MapBottomPanelView.h"

#include <algorithm>
#include <charconv>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapView.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/AnimatorUtil.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<MapBottomPanelView>();
    return instance;
}

Engine::TextLabel* LabelAt(Engine::GameObject* parent, std::string_view path) {
    Engine::GameObject* object = parent ? parent->Find(path) : nullptr;
    return object ? object->GetComponent<Engine::TextLabel>() : nullptr;
}

// The first object of that name at or below `root`, inactive ones included.
Engine::GameObject* FindDescendant(Engine::GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (auto* child : root.Children())
        if (auto* found = FindDescendant(*child, name)) return found;
    return nullptr;
}

void SetActive(const Engine::Ref<Engine::GameObject>& child, bool active) {
    if (auto* object = child.Get()) object->SetActive(active);
}
}  // namespace

void MapBottomPanelView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    Engine::GameObject& self = GetGameObject();
    playButtonChild_ = self.FindChild("PlayButton");
    currentLevelInputFieldChild_ = self.FindChild("CurrentLevelInputField");
    if (auto* input = currentLevelInputFieldChild_.Get()) currentLevelInputField_ = input->GetComponentInChildren<Engine::InputField>(true);
    boosterOverviewButtonChild_ = self.FindChild("BoosterOverviewButton");
    if (auto* overview = boosterOverviewButtonChild_.Get()) {
        mapBoosterUpgradeAvailableChild_ = overview->Find("Holder/MapBoosterUpgradeAvailable");
        upgradeCounterChild_ = overview->Find("Holder/UpgradeCounter");
        upgradeCounterValueText_ = LabelAt(upgradeCounterChild_.Get(), "Value");
    }
    // The level's text may sit on the play button itself.
    if (auto* text = FindDescendant(self, "TextLevel")) textLevelText_ = text->GetComponent<Engine::TextLabel>();
    fpsTextChild_ = self.FindChild("FPS Text");
    if (auto* fps = fpsTextChild_.Get()) fpsText_ = fps->GetComponent<Engine::TextLabel>();

    // The level input and the frame counter are developer tools.
    debugBuild_ = Engine::Services::App().IsDebugBuild();
    SetActive(currentLevelInputFieldChild_, debugBuild_);
    SetActive(fpsTextChild_, debugBuild_);

    if (auto* play = playButtonChild_.Get())
        if (auto* button = play->GetComponent<Engine::Button>())
            subscriptions_.push_back(button->OnClick().Subscribe([] {
                if (auto* map = MapView::instance()) map->Play();
            }));
    if (auto* overview = boosterOverviewButtonChild_.Get())
        if (auto* button = overview->GetComponent<Engine::Button>())
            subscriptions_.push_back(button->OnClick().Subscribe([this] { BoostersOverviewButtonPressed(); }));
    if (auto* input = currentLevelInputField_.Get()) {
        subscriptions_.push_back(input->OnEndEdit().Subscribe([this](const std::string&) { CurrentLevelInputFieldChanged(); }));
        // The field keeps the text; its label "Text" is what shows it.
        if (Engine::TextLabel* label = LabelAt(&input->GetGameObject(), "Text"))
            subscriptions_.push_back(input->OnValueChanged().Subscribe(
                [shown = Engine::Ref<Engine::TextLabel>(label)](const std::string& text) {
                    if (auto* l = shown.Get()) l->text = text;
                }));
    }
}

void MapBottomPanelView::Start() {
    subscriptions_.push_back(Model::MapModel::instance().OnCurrentLevelNumberChanged().Subscribe([this] { UpdateCurrentLevel(); }));
    for (Booster* booster : Booster::FindAll())
        subscriptions_.push_back(booster->OnSaved().Subscribe([this] {
            UpdateCurrentLevel();
            UpdateUpgradeAvailable();
        }));
    UpdateCurrentLevel();
    UpdateUpgradeAvailable();
}

void MapBottomPanelView::OnDestroy() {
    subscriptions_.clear();
    SingletonBaseView::OnDestroy();
}

void MapBottomPanelView::Update() {
    if (!debugBuild_ || !fpsText_) return;
    ++fpsFrames_;
    const double now = Engine::Time::RealTime();
    if (now - fpsWindowStart_ >= 1.0) {
        fpsText_->text = std::to_string(static_cast<int>(fpsFrames_ / (now - fpsWindowStart_) + 0.5)) + " FPS";
        fpsWindowStart_ = now;
        fpsFrames_ = 0;
    }
}

bool MapBottomPanelView::playButtonVisisble() const { return playButtonChild_ && playButtonChild_->ActiveSelf(); }

void MapBottomPanelView::ShowPlayButton(bool show) {
    auto* play = playButtonChild_.Get();
    if (!play || play->ActiveSelf() == show) return;
    play->SetActive(show);
    if (show && play->ActiveInHierarchy())
        if (auto* animator = play->GetComponent<Engine::Animator>())
            Shared::View::Utils::AnimatorUtil::Play(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER, BUTTON_APPEAR_STATE, 0);
}

void MapBottomPanelView::UpdateCurrentLevel() {
    const int level = Model::MapModel::instance().currentLevelNumberCapped();
    if (auto* overview = boosterOverviewButtonChild_.Get()) {
        const Booster* moves = Booster::FindByName(BoosterName::Moves);
        overview->SetActive(moves && (moves->levelNumber() >= 2 || moves->upgradeAvailable()));
    }
    if (auto* text = textLevelText_.Get()) text->text = Shared::Model::Localizations::L10n::GetString("Level {0}", level);
    if (auto* input = currentLevelInputField_.Get()) input->SetText(std::to_string(level));
}

void MapBottomPanelView::UpdateUpgradeAvailable() {
    const auto count = static_cast<int>(Booster::FindAllWithUpgradeAvailable().size());
    log().Debug("Found " + std::to_string(count) + " boosters with upgrade available.");
    if (auto* value = upgradeCounterValueText_.Get()) value->text = std::to_string(count);
    SetActive(upgradeCounterChild_, count > 0);
    SetActive(mapBoosterUpgradeAvailableChild_, count > 0);
}

void MapBottomPanelView::BoostersOverviewButtonPressed() {
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenBoostersOverviewPopup(true);
}

void MapBottomPanelView::CurrentLevelInputFieldChanged() {
    auto* input = currentLevelInputField_.Get();
    if (!input) return;
    const std::string& text = input->Text();
    int level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc{} || end != text.data() + text.size()) return;
    // Any other number would put the map where no level or button exists.
    level = std::clamp(level, MIN_DEBUG_LEVEL, MAX_DEBUG_LEVEL);
    auto& map = Model::MapModel::instance();
    map.SetCurrentLevelNumberUncapped(level);
    map.Save();
    if (auto* mapView = MapView::instance()) mapView->GotoCurrentLevel();
}

}  // namespace Tavorin::Tessaro::Map::View
