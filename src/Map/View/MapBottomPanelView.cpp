/*
 * Keeps the bottom panel in step with the map and booster models. Awake finds the child objects
 * and wires the buttons and the level input; Start subscribes to level and booster changes and
 * then fills the panel once. Later notifications run the same refresh methods, which read the
 * models afresh instead of taking values from the event. Every subscription goes into one vector
 * that OnDestroy clears, because several of the handlers capture this. Child references can be
 * empty, so they are tested before use.
 */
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
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;

// Built on the first call, so logging does not depend on the order in which static objects of
// different files are initialized.
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<MapBottomPanelView>();
    return instance;
}

// An empty reference is left alone, so callers need not test for a missing child.
void SetActive(const Engine::Ref<Engine::GameObject>& child, bool active) {
    if (auto* object = child.Get()) object->SetActive(active);
}
}  // namespace

void MapBottomPanelView::Awake() {
    SingletonBaseView::Awake();
    // When the base Awake leaves the component disabled, no child is looked up and debugBuild_
    // stays false, which also keeps Update idle.
    if (!Enabled()) return;
    using ::Tavorin::Tessaro::Shared::View::RequireChildComponent;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    playButtonChild_ = RequirePart(*this, Parts::PLAY_BUTTON);
    currentLevelInputFieldChild_ = RequirePart(*this, Parts::CURRENT_LEVEL_INPUT_FIELD);
    if (auto* input = currentLevelInputFieldChild_.Get())
        currentLevelInputField_ = RequireChildComponent<Engine::InputField>(*this, *input);
    boosterOverviewButtonChild_ = RequirePart(*this, Parts::BOOSTER_OVERVIEW_BUTTON);
    if (auto* overview = boosterOverviewButtonChild_.Get()) {
        // Both parts lie under the overview button, so without that button their references stay
        // empty and UpdateUpgradeAvailable skips them.
        mapBoosterUpgradeAvailableChild_ = RequirePart(*this, *overview, {Parts::HOLDER, Parts::UPGRADE_AVAILABLE});
        upgradeCounterChild_ = RequirePart(*this, *overview, {Parts::HOLDER, Parts::UPGRADE_COUNTER});
        if (auto* counter = upgradeCounterChild_.Get())
            upgradeCounterValueText_ = RequirePart<Engine::TextLabel>(*this, *counter, Parts::VALUE);
    }
    if (auto* play = playButtonChild_.Get())
        textLevelText_ = RequirePart<Engine::TextLabel>(*this, *play, Parts::TEXT_LEVEL);
    fpsTextChild_ = RequirePart(*this, Parts::FPS_TEXT);
    if (auto* fps = fpsTextChild_.Get()) fpsText_ = fps->GetComponent<Engine::TextLabel>();

    // The level input and the frame counter are developer tools.
    debugBuild_ = Engine::Services::App().IsDebugBuild();
    SetActive(currentLevelInputFieldChild_, debugBuild_);
    SetActive(fpsTextChild_, debugBuild_);

    // The play handler captures nothing and asks for the map when the click comes; a click without
    // a map does nothing.
    if (auto* play = playButtonChild_.Get())
        if (auto* button = play->GetComponent<Engine::Button>())
            subscriptions_.push_back(button->OnClick().Subscribe([] {
                if (auto* map = MapView::instance()) map->Play();
            }));
    if (auto* overview = boosterOverviewButtonChild_.Get())
        if (auto* button = overview->GetComponent<Engine::Button>())
            subscriptions_.push_back(button->OnClick().Subscribe([this] { BoostersOverviewButtonPressed(); }));
    if (auto* input = currentLevelInputField_.Get()) {
        // The level is applied at the end of the edit and not on each change, so typing 120 does
        // not first send the map to levels 1 and 12.
        subscriptions_.push_back(input->OnEndEdit().Subscribe([this](const std::string&) { CurrentLevelInputFieldChanged(); }));
        // The field keeps the text; its label "Text" is what shows it.
        if (Engine::TextLabel* label = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, input->GetGameObject(), Parts::TEXT))
            subscriptions_.push_back(input->OnValueChanged().Subscribe(
                [shown = Engine::Ref<Engine::TextLabel>(label)](const std::string& text) {
                    // Held through a Ref and tested on each change, because the label may be gone
                    // by the time the text changes.
                    if (auto* l = shown.Get()) l->text = text;
                }));
    }
}

void MapBottomPanelView::Start() {
    subscriptions_.push_back(Model::MapModel::instance().OnCurrentLevelNumberChanged().Subscribe([this] { UpdateCurrentLevel(); }));
    for (Booster* booster : Booster::FindAll())
        subscriptions_.push_back(booster->OnSaved().Subscribe([this] {
            // Both refreshes are needed: the overview button's visibility, set in
            // UpdateCurrentLevel, depends on the Moves booster, and the counter depends on all
            // boosters.
            UpdateCurrentLevel();
            UpdateUpgradeAvailable();
        }));
    // The subscriptions report only later changes, so the first state has to be filled in here.
    UpdateCurrentLevel();
    UpdateUpgradeAvailable();
}

void MapBottomPanelView::OnDestroy() {
    // Dropped before the base teardown, so that no handler is left calling into this object.
    subscriptions_.clear();
    SingletonBaseView::OnDestroy();
}

void MapBottomPanelView::Update() {
    if (!debugBuild_ || !fpsText_) return;
    ++fpsFrames_;
    const double now = Engine::Time::RealTime();
    // Shows the average over a window of at least one second, rounded to the nearest whole number:
    // 90 frames in 1.5 seconds give 60 + 0.5, cut to 60.
    if (now - fpsWindowStart_ >= 1.0) {
        fpsText_->text = std::to_string(static_cast<int>(fpsFrames_ / (now - fpsWindowStart_) + 0.5)) + " FPS";
        fpsWindowStart_ = now;
        fpsFrames_ = 0;
    }
}

// Tests the button's own flag, so the result stays true while a parent of the button is hidden.
bool MapBottomPanelView::playButtonVisisble() const { return playButtonChild_ && playButtonChild_->ActiveSelf(); }

void MapBottomPanelView::ShowPlayButton(bool show) {
    auto* play = playButtonChild_.Get();
    // Returning on an unchanged state keeps repeated calls from starting the appear animation
    // again.
    if (!play || play->ActiveSelf() == show) return;
    play->SetActive(show);
    // The animation plays only if the parents are active too; under a hidden parent the button is
    // just switched on.
    if (show && play->ActiveInHierarchy())
        if (auto* animator = play->GetComponent<Engine::Animator>())
            Shared::View::Utils::AnimatorUtil::Play(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER, BUTTON_APPEAR_STATE, 0);
}

void MapBottomPanelView::UpdateCurrentLevel() {
    const int level = Model::MapModel::instance().currentLevelNumberCapped();
    if (auto* overview = boosterOverviewButtonChild_.Get()) {
        const Booster* moves = Booster::FindByName(BoosterName::Moves);
        // The button stays hidden while the Moves booster is missing, or is at level 1 with no
        // upgrade available; either level 2 or an available upgrade shows it.
        overview->SetActive(moves && (moves->levelNumber() >= 2 || moves->upgradeAvailable()));
    }
    if (auto* text = textLevelText_.Get()) text->text = Shared::Model::Localizations::L10n::GetString("Level {0}", level);
    if (auto* input = currentLevelInputField_.Get()) input->SetText(std::to_string(level));
}

void MapBottomPanelView::UpdateUpgradeAvailable() {
    const auto count = static_cast<int>(Booster::FindAllWithUpgradeAvailable().size());
    log().Debug("Found " + std::to_string(count) + " boosters with upgrade available.");
    // The text is written even for zero, when the counter and the glow are both hidden.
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
    // The whole text has to be one number that fits an int. An empty text or a number too large
    // sets the error, and "12a" stops before the end; in these cases the model and the map stay as
    // they are.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc{} || end != text.data() + text.size()) return;
    // Any other number would put the map where no level or button exists.
    level = std::clamp(level, MIN_DEBUG_LEVEL, MAX_DEBUG_LEVEL);
    auto& map = Model::MapModel::instance();
    // The uncapped setter is used because the range includes 181, the state after the last level.
    map.SetCurrentLevelNumberUncapped(level);
    map.Save();
    // Comes after the setter because GotoCurrentLevel reads the level from the model.
    if (auto* mapView = MapView::instance()) mapView->GotoCurrentLevel();
}

}  // namespace Tavorin::Tessaro::Map::View
