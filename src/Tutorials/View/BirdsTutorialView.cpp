/*
 * Runs a scripted tutorial as a chain in which each stage subscribes to or starts the next.
 * StartTutorial listens for moves and for the first button; the button starts a routine that waits
 * for the bomb's target while OnMove goes on counting moves beside it. Once the target shows, the
 * routine stops the counting, leads through the aiming and listens for the activate button, whose
 * handler then listens for the explosion. The handlers test `tutorial` first, so a late event does
 * nothing.
 */
#include "Tutorials/View/BirdsTutorialView.h"

#include <vector>

#include "Engine/UI/Button.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/Tiles/BombTileView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialStepView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<BirdsTutorialView>(); }

using Game::Controller::BombController;
using Game::View::Bombs::LevelBottomPanelView;

// Null while there is no bomb controller; callers have to test for it.
BombController* Bombs() { return Game::Controller::ControllerSingletons::TryInstance<BombController>(); }
}  // namespace

bool BirdsTutorialView::StartTutorial() {
    // The step count is tested here because stepView(1) is used below.
    if (!EnteredLevel() || stepCount() == 0) return false;
    movesCount = 0;
    countingMoves_ = true;
    watching_ = false;
    bombTileView = {};
    // Subscriptions go with every end, so a new run never hears the moves twice.
    Keep(Game::Model::Levels::LevelEvents::instance().OnMove.Subscribe(
        [this](Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason reason) { OnMove(level, reason); }));
    if (auto* bombs = Bombs()) bombs->presetTargetTileName = placePointerTileName;
    using Parts = TutorialStepView::Parts;
    if (auto* button =
            Shared::View::OptionalPart<Engine::Button>(stepView(1)->GetGameObject(), {Parts::SPEECH_BUBBLE, Parts::CONTINUE}))
        Keep(button->OnClick().Subscribe([this] { ButtonPressed(); }));
    EndWithEnteredLevel();
    DisableUI();
    SetClickCoverActive(true);
    ActivateCurrentStep();
    return true;
}

void BirdsTutorialView::ButtonPressed() {
    // A second press is ignored, so one run has only one watching routine.
    if (!tutorial || watching_) return;
    watching_ = true;
    SetClickCoverActive(false);
    ReenabledUI();
    HideCurrentStep();
    StartRoutine(WatchTargetCo());
}

void BirdsTutorialView::OnMove(Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason) {
    if (!tutorial || !countingMoves_ || &level != EnteredLevel().Get()) return;
    ++movesCount;
    HideCurrentStep();
    log().Debug("move " + std::to_string(movesCount));
    // Moves 1 and 2 only hide the step. The count passes 3 just once, so if the first tile of the
    // pair is gone by then, step 2 is skipped for this run.
    if (movesCount != PAIR_STEP_MOVE || !FindEnteredTile(boostersToUse[0])) return;
    RestrictTaps({boostersToUse.begin(), boostersToUse.end()});
    std::vector<Game::Model::Tiles::Tile*> pair;
    for (const auto& name : boostersToUse)
        if (auto* tile = FindEnteredTile(name)) pair.push_back(tile);
    SetManualHintTiles(std::move(pair));
    DisableUI();
    ActivateNextStep();
}

Engine::Routine BirdsTutorialView::WatchTargetCo() {
    while (true) {
        // The panel is fetched anew each frame, as it may not exist yet.
        const auto* panel = LevelBottomPanelView::instance();
        if (panel && panel->bombModeTargetVisible()) break;
        co_await Engine::NextFrame{};
    }
    log().Debug("target found");
    // From here on a move no longer hides the current step.
    countingMoves_ = false;
    // Taken before the player is asked to move the aim, as the wait below ends when the position
    // differs from this one. The panel was found just above with no suspension since, so it needs
    // no new test.
    const Engine::Vector3 aimedAt = LevelBottomPanelView::instance()->bombModeTargetPosition();
    RestrictTaps({relocatePointerTileName});
    log().Debug("force relocation to " + relocatePointerTileName);
    DisableUI();
    // Set outright and not advanced, because the run may come here from step 1 or from step 2.
    currentStepNumber = 3;
    ActivateCurrentStep();
    co_await WaitUntilOrCancelCo(
        [aimedAt] {
            const auto* panel = LevelBottomPanelView::instance();
            return panel && panel->bombModeTargetPosition() != aimedAt;
        },
        RELOCATE_WAIT_SECONDS, "the bomb's aim to move to " + relocatePointerTileName);
    // The tutorial may have ended during the wait.
    if (!tutorial) co_return;
    log().Debug("Target moved");
    auto* panel = LevelBottomPanelView::instance();
    if (!panel) co_return;
    const auto* overlay = tutorialsView();
    DisableUIExcept(std::vector<const Engine::GameObject*>{overlay ? overlay->clickCoverChild() : nullptr, &panel->GetGameObject()});
    Keep(panel->OnActivateButtonPressed.Subscribe([this] { OnActivateButtonPressed(); }));
    ActivateNextStep();
}

void BirdsTutorialView::OnActivateButtonPressed() {
    // Presses count only at step 4, so another one during step 5 does nothing.
    if (!tutorial || currentStepNumber != 4) return;
    RestrictTaps({});
    ActivateNextStep();
    auto* bombs = Bombs();
    auto* bomb = bombs ? bombs->bombTileView() : nullptr;
    if (!bomb) {
        Cancel("the thrown bomb has no view");
        return;
    }
    bombTileView = *bomb;
    // The explosion can be subscribed to only now, since the bomb's view is looked up after the
    // press.
    Keep(bomb->OnExplode.Subscribe([this](Game::View::Tiles::BombTileView&) { OnExplode(); }));
}

void BirdsTutorialView::OnExplode() {
    if (!tutorial) return;
    bombTileView = {};
    // The level and the UI are given back before Finished is called.
    ReleaseLevel();
    HideCurrentStep();
    ReenabledUI();
    Finished();
}

}  // namespace Tavorin::Tessaro::Tutorials::View
