/*
 * Drives the walk-through through its phases, from the landing of the booster pair to the bomb's
 * explosion. Coroutines wait for what the level does by itself, while OnMove,
 * OnActivateButtonPressed and OnExplode take the events in between, and each of these handlers
 * moves the script on in one phase only. StartTutorial settles restrict_ once: it decides both
 * whether the named tiles receive the pair and whether taps are held to it. boosterTiles_
 * remembers the pair that landed, and the script moves on when both tiles have left the level.
 */
#include "Tutorials/View/BombWalkThroughTutorialView.h"

#include <algorithm>

#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/BombTileView.h"
#include "Shared/Model/Log.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<BombWalkThroughTutorialView>(); }

using Game::Controller::BombController;
using Game::View::Bombs::LevelBottomPanelView;
}  // namespace

// Tests each named tile in turn and the match last, and returns the first reason found. With
// Tile_L3_Y2_X2 in order and Tile_L3_Y2_X6 not among the accessible tiles, the result is
// "Tile_L3_Y2_X6 is not free" and the match is never tried.
std::string BombWalkThroughTutorialView::WhyPairUnusable() const {
    const auto* level = EnteredLevel().Get();
    if (!level) return "its level is not on the screen";
    const auto& free = level->accessibleTiles();
    std::array<Game::Model::Tiles::Tile*, 2> tiles{};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i] = FindEnteredTile(firstActiveTileNames[i]);
        if (!tiles[i]) return "no tile " + firstActiveTileNames[i];
        if (std::find(free.begin(), free.end(), tiles[i]) == free.end()) return firstActiveTileNames[i] + " is not free";
        // The spawner hands a plain tile's add-on to the booster tile; only a bare one is sure to stay tappable.
        if (!Game::Model::Tiles::TileAs<Game::Model::Tiles::StandardTile>(tiles[i]) || tiles[i]->addOn())
            return firstActiveTileNames[i] + " is not a plain tile";
    }
    // Both pointers are set here, since the loop returns on the first name without a tile.
    if (!tiles[0]->WillSolve(*tiles[1])) return firstActiveTileNames[0] + " and " + firstActiveTileNames[1] + " do not match";
    return {};
}

bool BombWalkThroughTutorialView::StartTutorial() {
    auto* levelView = Game::View::LevelView::instance();
    if (!levelView || !EnteredLevel()) return false;
    phase_ = Phase::WaitingForBoosters;
    bombTileView = {};
    boosterTiles_.clear();
    // The cover stays hidden: the board takes taps. The bomb-mode panel is not shown yet, so
    // its activate button stays usable.
    DisableUI();
    EndWithEnteredLevel();
    const std::string why = WhyPairUnusable();
    restrict_ = why.empty();
    if (restrict_) {
        // Set before the wait starts, so the spawner can find the two targets when it places the
        // pair; WaitForBoosterTilesCo takes them back once the pair has landed.
        levelView->manualInitialBoosterTargetTiles =
            std::vector<Game::Model::Tiles::Tile*>{FindEnteredTile(firstActiveTileNames[0]), FindEnteredTile(firstActiveTileNames[1])};
    } else {
        log().Warning(GetGameObject().Name() + ": " + why +
                      " - the booster pair goes where the spawner puts it and no tap is held back");
    }
    StartRoutine(WaitForBoosterTilesCo());
    return true;
}

// Reads the remaining tiles afresh on each call, so a solved pair drops out of the result. Without
// an entered level the result is empty, which the landing wait treats as not landed yet.
std::vector<Game::Model::Tiles::Tile*> BombWalkThroughTutorialView::BoosterTiles() const {
    std::vector<Game::Model::Tiles::Tile*> tiles;
    if (const auto* level = EnteredLevel().Get())
        for (auto* tile : level->remainingTiles())
            if (Game::Model::Tiles::TileAs<Game::Model::Tiles::BoosterTile>(tile)) tiles.push_back(tile);
    return tiles;
}

Engine::Routine BombWalkThroughTutorialView::WaitForBoosterTilesCo() {
    co_await WaitUntilOrCancelCo([this] { return BoosterTiles().size() >= 2; }, LEVEL_WAIT_SECONDS, "the first booster pair");
    if (!tutorial) co_return;
    if (auto* levelView = Game::View::LevelView::instance()) levelView->manualInitialBoosterTargetTiles.reset();
    // Stored before the phase changes and before OnMove is subscribed: with an empty list OnMove
    // would find no booster tile remaining and take the first move for the solved pair.
    boosterTiles_ = BoosterTiles();
    phase_ = Phase::Pair;
    // The target is rewritten before the step shows, so the hole frames the tiles that really hold
    // the boosters.
    FrameBoosterTiles();
    ActivateCurrentStep();
    if (restrict_) {
        // The names come from the tiles found on the board, the same ones OnMove waits for, so the
        // tiles that take taps and the tiles that move the script on are one set.
        std::vector<std::string> names;
        for (const auto* tile : boosterTiles_) names.push_back(tile->name);
        RestrictTaps(names);
    }
    SetManualHintTiles(boosterTiles_);
    Keep(Game::Model::Levels::LevelEvents::instance().OnMove.Subscribe(
        [this](Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason reason) { OnMove(level, reason); }));
}

// The pair lands where the spawner put it when the named tiles cannot take it: the step frames
// the booster tiles themselves, wherever they are.
void BombWalkThroughTutorialView::FrameBoosterTiles() {
    // A step without a hole holder or a hole view is left as it is; the walk-through goes on
    // without a frame.
    auto* step = stepView(currentStepNumber);
    auto* holder = step ? step->GetGameObject().Find(TutorialStepView::Parts::HOLE_HOLDER) : nullptr;
    auto* hole = holder ? holder->GetComponent<TutorialHoleView>() : nullptr;
    if (!hole) return;
    // The separator goes in only once a name is there, so two tiles give
    // "Tile_L3_Y2_X2;Tile_L3_Y2_X6", the list form that TutorialHoleView::UpdateHole splits again.
    std::string target;
    for (const auto* tile : boosterTiles_)
        target += (target.empty() ? "" : std::string(1, TutorialHoleView::TARGET_SEPARATOR)) + tile->name;
    hole->target = target;
}

void BombWalkThroughTutorialView::OnMove(Game::Model::Levels::Level& level, Game::Model::Levels::MoveReason) {
    // The move event is the whole game's: only the entered level's moves count.
    if (!tutorial || &level != EnteredLevel().Get()) return;
    log().Debug("STEP " + std::to_string(currentStepNumber));
    if (phase_ != Phase::Pair) return;
    // Without the restriction another pair may have been the move: wait for the booster pair.
    const auto& remaining = level.remainingTiles();
    // One booster tile still on the board is enough to keep waiting. The stored tiles are compared
    // by address only, because a solved one has left the level.
    for (const auto* tile : boosterTiles_)
        if (std::find(remaining.begin(), remaining.end(), tile) != remaining.end()) return;
    // Leaving Pair at once keeps later moves from starting a second wait for the target.
    phase_ = Phase::WaitingForTarget;
    if (auto* bombs = Game::Controller::ControllerSingletons::TryInstance<BombController>())
        bombs->presetTargetTileName = placeBombTileName;
    StartRoutine(WaitForTargetPointerCo());
}

Engine::Routine BombWalkThroughTutorialView::WaitForTargetPointerCo() {
    co_await HideCurrentStepCo();
    co_await Engine::NextFrame{};
    co_await WaitUntilOrCancelCo(
        [] {
            const auto* panel = LevelBottomPanelView::instance();
            return panel && panel->bombModeTargetVisible();
        },
        LEVEL_WAIT_SECONDS, "the bomb's target");
    if (!tutorial) co_return;
    log().Debug("target found");
    auto* panel = LevelBottomPanelView::instance();
    if (!panel) co_return;
    // The phase and the subscription are in place before the step appears, so a press counts as
    // soon as the button is pointed at.
    phase_ = Phase::Activate;
    Keep(panel->OnActivateButtonPressed.Subscribe([this] { OnActivateButtonPressed(); }));
    ActivateNextStep();
}

void BombWalkThroughTutorialView::OnActivateButtonPressed() {
    if (!tutorial || phase_ != Phase::Activate) return;
    phase_ = Phase::WaitingForExplosion;
    auto* bombs = Game::Controller::ControllerSingletons::TryInstance<BombController>();
    // The bomb's view is asked for at the press, since its explosion is what ends the script;
    // without a view there would be no event to wait for, hence the cancel.
    auto* bomb = bombs ? bombs->bombTileView() : nullptr;
    if (!bomb) {
        Cancel("the thrown bomb has no view");
        return;
    }
    bombTileView = *bomb;
    // Subscribed before the fade starts, so the explosion need not wait for the step to be gone.
    Keep(bomb->OnExplode.Subscribe([this](Game::View::Tiles::BombTileView& exploded) { OnExplode(exploded); }));
    StartRoutine(HideCurrentStepCo());
}

void BombWalkThroughTutorialView::OnExplode(Game::View::Tiles::BombTileView&) {
    if (!tutorial || phase_ != Phase::WaitingForExplosion) return;
    bombTileView = {};
    // Every tap and the hint are the player's again.
    ReleaseLevel();
    ReenabledUI();
    Finished();
    // This is the one place here that clears the new mark, so a walk-through cancelled before the
    // explosion leaves the booster marked as new.
    if (auto* booster = Game::Model::Boosters::Booster::FindByName(boosterName())) {
        booster->SetIsNew(false);
        booster->Save();
    }
}

}  // namespace Tavorin::Tessaro::Tutorials::View
