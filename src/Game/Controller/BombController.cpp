/*
 * Runs one bomb at a time from its spawn through aiming to a throw, a cancel or a failure.
 * SpawnBombDedicated fills the bomb_ record, and a chain of coroutines then enters bomb mode,
 * waits for input to be free, solves single tiles, builds the bomb and makes the first aim. Clicks
 * move the aim until Activate or Cancel. A wait can outlast its bomb, so the coroutines keep its
 * serial and check IsCurrent before they use bomb_ again. BombFinishedCo and AbortBombCo both
 * finish in EndBomb, which releases the record and puts the level back in order.
 */
#include "Game/Controller/BombController.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/BoosterController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/FloorTilesSpawnerController.h"
#include "Game/Controller/Tiles/BombTileController.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/View/Bombs/LevelBoosterContainerView.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/LevelView.h"
#include "Game/View/LevelViewEvents.h"
#include "Game/View/Tiles/BombTileView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/Model/Tutorials/BombModeActivatedTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/AudioManager.h"

namespace Tavorin::Tessaro::Game::Controller {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<BombController>();
    return instance;
}

using Model::Tiles::BombTile;
using View::LevelView;
using View::Tiles::BombTileView;
using View::Tiles::TileView;
using AnimationName = View::Hud::AnimationsView::AnimationName;
using View::Bombs::LevelBottomPanelView;

View::Bombs::LevelBoosterView* SlotOf(Model::Boosters::BoosterName booster) {
    auto* container = View::Bombs::LevelBoosterContainerView::instance();
    return container ? container->GetBoosterView(booster) : nullptr;
}

// Offsets come in tiles and a tile spans two cells, so 0.5 becomes 1 and -1.5 becomes -3. The cast
// cuts towards zero, so an offset finer than half a tile loses its remainder.
int OffsetCells(float tiles) { return static_cast<int>(2 * tiles); }
}  // namespace

// --- BombInProcess -------------------------------------------------------------------------

bool BombInProcess::spawnBoosters() const {
    // A bomb can end before its tile exists, and EndBomb still asks this question. The booster's
    // name answers it then.
    if (bombTile) return bombTile->spawnBoosters();
    return boosterName() != Model::Boosters::BoosterName::Hammer && boosterName() != Model::Boosters::BoosterName::Joker;
}

Model::Boosters::BoosterName BombInProcess::boosterName() const {
    return booster ? booster->name() : Model::Boosters::BoosterName::None;
}

// --- life ----------------------------------------------------------------------------------

void BombController::Start() {
    levelLoaded_ = View::LevelViewEvents::instance().OnLevelLoaded.Subscribe([this](Model::Levels::Level&) { OnLevelLoaded(); });
}

void BombController::OnDestroy() {
    levelLoaded_ = {};
    bomb_.reset();
    BaseController::OnDestroy();
}

void BombController::OnLevelLoaded() {
    // A bomb of the level before is gone with it; its blocks belonged to that level too.
    if (bomb_) log().Warning("A level loaded with a bomb in process - dropped");
    // Dropped without EndBomb, so OnBombEnded is not raised, no slot counter changes and no
    // booster pair is spawned for the new level. The input blocks held in the record go with it.
    bomb_.reset();
    spawnedBombsCount_ = 0;
    // A preset names a tile of the level it was set for; tutorials set it again after the load.
    presetTargetTileName.clear();
    StopMaximumBoosterEffect();
    if (auto* panel = LevelBottomPanelView::instance()) panel->Hide();
}

BombTileView* BombController::bombTileView() const { return bomb_ ? bomb_->bombTileView.Get() : nullptr; }

// currentBombTarget is already set while the first aim is still being animated, so the target
// alone does not mean the player may act. The input block held during the preparation keeps this
// false until the bomb is ready, and the block added by ExplodeBombCo makes it false again during
// the throw.
bool BombController::aiming() const {
    LevelView* levelView = LevelView::instance();
    return bomb_ && bomb_->currentBombTarget && bomb_->bombTileView && levelView && levelView->bombModeActive() &&
           !levelView->inputBlocked();
}

// --- spawning ------------------------------------------------------------------------------

void BombController::SpawnBombDedicated(Model::Boosters::BoosterName boosterName, Shared::Model::PowerUps::PowerUp* powerUp) {
    // The checks run before bomb_ is created, so a call that throws leaves no record behind that
    // would refuse the next bomb.
    if (bomb_) throw std::logic_error("Booster already in process: " + Shared::Model::EnumUtil::Name(bomb_->boosterName()));
    auto* booster = Model::Boosters::Booster::FindByName(boosterName);
    if (!booster) throw std::invalid_argument("No booster " + Shared::Model::EnumUtil::Name(boosterName));
    LevelView* levelView = LevelView::instance();
    if (!levelView || !levelView->level()) throw std::logic_error("No level to spawn a bomb in");
    log().Debug("Start Booster in process: " + booster->spawnBombTileTypeName());
    bomb_ = std::make_unique<BombInProcess>();
    // A new number for each bomb lets a coroutine that wakes late tell its own bomb from a later
    // one, where a null check on bomb_ would pass for both.
    bomb_->serial = ++lastSerial_;
    bomb_->booster = booster;
    // May be null: Cancel refuses a bomb without a power-up, and ExplodeBombCo then has nothing to
    // use up.
    bomb_->powerUp = powerUp;
    bomb_->level = levelView->level();
    auto completed = std::make_shared<bool>(false);
    levelView->StartFinishableCoroutine(
        GuardedCo(PreSpawnBombDedicatedCo(bomb_->serial, completed), completed, bomb_->serial, "PreSpawnBombDedicatedCo"),
        "PreSpawnBombDedicatedCo");
}

// The step sets the shared flag when it has done its work, and this wrapper reads it afterwards. A
// step that returns early because its bomb was replaced causes no abort, since IsCurrent fails
// too. The controller itself may be destroyed during the wait, so self is tested before any member
// is used.
Engine::Routine BombController::GuardedCo(Engine::Routine step, std::shared_ptr<bool> completed, int serial, std::string what) {
    const Engine::Ref<BombController> self(this);
    co_await std::move(step);
    // The step threw, or was stopped on its way: the bomb must not be left half made.
    if (self && !*completed && IsCurrent(serial)) co_await AbortBombCo(what + " did not complete");
}

void BombController::QueueGuarded(Engine::Routine (BombController::*step)(int, std::shared_ptr<bool>), int serial,
                                  const char* what) {
    LevelView* levelView = LevelView::instance();
    if (!levelView) return;
    auto completed = std::make_shared<bool>(false);
    levelView->QueueFinishableCoroutine(GuardedCo((this->*step)(serial, completed), completed, serial, what), what);
}

// Enters bomb mode first, then waits frame by frame until the input blocks of others are gone. Its
// own block is added after that wait, because it would otherwise wait for itself.
Engine::Routine BombController::PreSpawnBombDedicatedCo(int serial, std::shared_ptr<bool> completed) {
    log().Debug("PreSpawnBombDedicatedCo start");
    LevelView* levelView = LevelView::instance();
    if (!levelView || !IsCurrent(serial)) co_return;
    if (bomb_->bombTile) throw std::logic_error("BombTile already set: " + bomb_->bombTile->ToString());
    levelView->ActivateBombMode();
    while (levelView->inputBlocked()) {
        co_await Engine::NextFrame{};
        if (!IsCurrent(serial) || !LevelView::instance()) co_return;
    }
    log().Debug("PreSpawnBombDedicatedCo input no longer blocked - now we are blocking it");
    // Kept in the record rather than in this coroutine, so the block lasts through the following
    // steps and is released whichever way the bomb ends.
    bomb_->inputBlocks.emplace_back(*levelView);
    *completed = true;
    levelView->QueueFinishableCoroutine(PreSpawnBombDedicated2Co(serial), "PreSpawnBombDedicated2Co");
}

// Solves single tiles and comes back through the queue until none is still being solved. The
// bomb's targets are computed from the board in the next step, so tiles that are about to leave
// must be gone by then.
Engine::Routine BombController::PreSpawnBombDedicated2Co(int serial) {
    LevelView* levelView = LevelView::instance();
    if (!levelView || !IsCurrent(serial) || !levelView->level()) co_return;
    Model::Levels::Level& level = *levelView->level();
    level.SolveSingleTiles();
    log().Debug("PreSpawnBombDedicated2Co single tiles queue size: " + std::to_string(level.runningSingleTileSolves));
    if (level.runningSingleTileSolves > 0) {
        // The single tiles' solves queue behind this check: it looks again a frame later, after
        // them, since a check that queued itself at once would never let them run.
        co_await Engine::NextFrame{};
        if (!IsCurrent(serial)) co_return;
        levelView->QueueFinishableCoroutine(PreSpawnBombDedicated2Co(serial), "PreSpawnBombDedicated2Co");
    } else
        QueueGuarded(&BombController::SpawnBombDedicatedCo, serial, "SpawnBombDedicatedCo");
    co_return;
}

// Builds the bomb, shows it, makes the first aim and hands control to the player. The completed
// flag is set near the end or when there is nothing to aim at. An earlier return or exception
// while the bomb is current makes GuardedCo abort it.
Engine::Routine BombController::SpawnBombDedicatedCo(int serial, std::shared_ptr<bool> completed) {
    log().Debug("SpawnBombDedicatedCo start");
    LevelView* levelView = LevelView::instance();
    if (!levelView || !IsCurrent(serial) || !levelView->level()) co_return;
    Model::Levels::Level& level = *levelView->level();
    const Engine::Ref<LevelView> levelViewRef(*levelView);

    auto made = Model::Tiles::TileFactory::NewInstance(bomb_->booster->spawnBombTileTypeName());
    auto* bomb = dynamic_cast<BombTile*>(made.get());
    if (!bomb) throw std::logic_error(bomb_->booster->spawnBombTileTypeName() + " is no bomb");
    // The type is checked before the tile is handed over. From here on the level holds it, and
    // bomb_ keeps a plain pointer that is good only as long as that level's tile.
    level.Adopt(std::move(made));
    bomb->SetLevel(&level);
    // The name uses the count before it is raised, so the first bomb of a level gets 0. A bomb
    // that spawns no boosters does not raise the count, and the next one gets the same number.
    bomb->name = SPAWNED_BOMB_PREFIX + std::to_string(spawnedBombsCount_);
    bomb_->bombTile = bomb;
    if (bomb->spawnBoosters()) {
        ++spawnedBombsCount_;
        log().Debug("Increased spawnedBombsCount: " + std::to_string(spawnedBombsCount_));
    }
    log().Debug("Created bomb: " + bomb->ToString());
    InitializeBombTargets();
    // With no targets the bomb ends in the ordinary way. Setting the flag first keeps the guard
    // from treating this as a failure, and the power-up is not used up, since that happens in
    // ExplodeBombCo.
    if (bomb_->bombTargets->empty()) {
        log().Debug("No affected tiles for spawning " + Shared::Model::EnumUtil::Name(bomb_->boosterName()) + " bomb - give move?");
        levelView->ResetShowAsBlocked();
        *completed = true;
        co_await BombFinishedCo();
        co_return;
    }
    const std::optional<BombTarget> best = BombTile::GetBestTarget(*bomb_->bombTargets);

    if (auto* slot = SlotOf(bomb_->boosterName())) slot->SetHighlight(true);
    auto* panel = LevelBottomPanelView::instance();
    BombTileView* bombView = panel ? panel->AddBombTileView(*bomb) : dynamic_cast<BombTileView*>(&levelView->AddTileView(*bomb));
    if (!bombView) throw std::logic_error("The view of " + bomb->ToString() + " is no bomb view");
    bomb_->bombTileView = *bombView;
    // Without a panel to hold it, the bomb waits below the board.
    if (!panel) bombView->GetTransform().SetLocalPosition(HolderPosition());
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !tilesAffectedSound.path.empty())
        audio->PlayLoopingEffectSound(tilesAffectedSound);
    if (panel) {
        panel->TintPointer(bombView->pointerTintColor);
        panel->PlayBombModeStartAnimationClip(*bomb_->booster, bomb_->powerUp);
    }

    co_await Engine::WaitForSeconds{FIRST_AIM_DELAY};
    if (!IsCurrent(serial) || !levelViewRef) co_return;

    std::optional<BombTarget> first;
    // The preset is looked up after the delay, and its tile counts as if it had been clicked:
    // GetBombTarget finds the best target reachable from that cell. If the name matches no view or
    // the cell gives no target, the best target found earlier is used.
    if (!presetTargetTileName.empty()) {
        log().Debug("Using preset bomb target: " + presetTargetTileName);
        TileView* presetView = TileView::FindByName(presetTargetTileName);
        if (presetView && presetView->tile()) first = GetBombTarget(presetView->tile()->x(), presetView->tile()->y());
        if (!first) log().Warning("The preset " + presetTargetTileName + " gives no target - the best target is aimed at");
    }
    if (!first) first = best;
    log().Debug("placing " + bomb->ToString() + " at " + std::to_string(first->anchorX) + "," + std::to_string(first->anchorY));
    Tiles::BombTileController* kind = KindController();
    // Set before the pointer moves, because the effect update and the highlight below read it from
    // the record.
    bomb_->currentBombTarget = *first;
    co_await PointToTargetCo(*first, FIRST_POINT_DURATION, 0);
    if (!IsCurrent(serial)) co_return;
    UpdateMaximumBoosterEffect();
    if (kind) co_await kind->HighlightAffectedTilesCo(*bomb_->currentBombTarget);
    if (!IsCurrent(serial)) co_return;
    // The exception ends this step with the flag unset, so GuardedCo turns it into an abort.
    if (kind && !kind->IsHighlighted(*bomb_->currentBombTarget)) throw std::runtime_error("the first aim's highlight failed");
    if (auto* panelNow = LevelBottomPanelView::instance(); panelNow && bomb_->bombTileView)
        panelNow->PutBombTileViewIntoLevelView(*bomb_->bombTileView);
    // A preset serves one bomb; left in place it would steer the next one too.
    presetTargetTileName.clear();
    Shared::Model::Tutorials::Tutorial::Trigger(
        Shared::Model::Tutorials::TutorialTrigger::BombModeActivated,
        std::make_shared<Shared::Model::Tutorials::BombModeActivatedTutorialParameters>(*bomb_->booster));
    // The trigger runs other code, which may have ended the bomb in the meantime.
    if (!IsCurrent(serial)) co_return;
    if (auto* panelNow = LevelBottomPanelView::instance()) panelNow->EnableButtons(true);
    *completed = true;
    // The block of the preparation goes; the player aims now.
    bomb_->inputBlocks.clear();
    // Raised last, when the buttons are enabled and the preparation's block is gone, so a
    // subscriber finds the bomb ready to be thrown.
    OnBombReady.Invoke(*this);
}

void BombController::InitializeBombTargets() {
    BombTile& bomb = *bomb_->bombTile;
    bomb_->bombTargets = bomb.GetBombTargets();
    // While aiming, the tiles a target is built from look free and every other tile blocked.
    std::set<std::pair<int, int>> targetCells;
    for (const auto& target : *bomb_->bombTargets) targetCells.emplace(target.tileX, target.tileY);
    std::set<Model::Tiles::Tile*> targetTiles;
    for (auto* tile : bomb.bombTargetTiles())
        if (targetCells.contains({tile->x(), tile->y()})) targetTiles.insert(tile);
    // Views are marked here one by one, and ResetShowAsBlocked undoes it when the bomb is thrown,
    // cancelled or aborted. Both flags are set before TriggerUpdated so that listeners see the new
    // values.
    for (auto* tile : bomb_->level->remainingTiles()) {
        TileView* view = TileView::FindByTile(*tile);
        if (!view) continue;
        view->showAsBlocked = !targetTiles.contains(tile);
        view->updateShowAsBlockedOnUpdate = false;
        tile->TriggerUpdated();
    }
}

Tiles::BombTileController* BombController::KindController() const {
    if (!bomb_ || !bomb_->bombTile) return nullptr;
    return Tiles::BombTileController::ForBomb(*bomb_->bombTile);
}

// --- aiming --------------------------------------------------------------------------------

std::optional<BombController::BombTarget> BombController::GetBombTarget(int anchorX, int anchorY) const {
    if (!bomb_ || !bomb_->bombTile) throw std::logic_error("bombTile == null in GetBombTarget");
    if (!bomb_->bombTargets) throw std::logic_error("bombTargets == null in GetBombTarget");
    // The click need not be on the anchor. Each offset is added to the clicked cell, and a target
    // matches when the sum is its anchor: a click at (10, 6) with the offset (-0.5, 1) reaches a
    // target anchored at (9, 8). The highest rating wins, and on a tie the earlier target stays.
    const BombTarget* best = nullptr;
    for (const auto& target : *bomb_->bombTargets) {
        for (const auto& offset : bomb_->bombTile->affectingPositions()) {
            if (anchorX + OffsetCells(offset.x) != target.anchorX || anchorY + OffsetCells(offset.y) != target.anchorY) continue;
            if (!best || target.rating > best->rating) best = &target;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

void BombController::HandleTileViewClick(TileView& tileView) {
    if (!bomb_ || !bomb_->bombTile) {
        log().Warning("BombController: bombTile is null!");
        return;
    }
    Model::Tiles::Tile* tile = tileView.tile();
    if (!tile) return;
    // Taps count only while the player aims; during the preparation the targets are not known.
    if (!bomb_->bombTargets || !bomb_->currentBombTarget) return;
    log().Debug("click on " + std::to_string(tile->x()) + "/" + std::to_string(tile->y()));
    std::optional<BombTarget> target = GetBombTarget(tile->x(), tile->y());
    if (!target) {
        log().Debug("No bombTarget for " + tile->ToString());
        return;
    }
    log().Debug("bombTarget rating=" + std::to_string(target->rating) + " tileX=" + std::to_string(target->tileX) +
                " tileY=" + std::to_string(target->tileY));
    StartRoutine(RelocateTargetCo(std::move(target)));
}

// Moves the aim, or clears it when given no target, as CancelCo does. The old target is
// unhighlighted before it is replaced, since the record is the only place that still holds it. The
// maximum effect is updated after the replacement because it reads the new value.
Engine::Routine BombController::RelocateTargetCo(std::optional<BombTarget> bombTarget) {
    if (!bomb_) co_return;
    const int serial = bomb_->serial;
    Tiles::BombTileController* kind = KindController();
    if (kind && bomb_->currentBombTarget) co_await kind->UnhighlightAffectedTilesCo(*bomb_->currentBombTarget);
    if (!IsCurrent(serial)) co_return;
    bomb_->currentBombTarget = std::move(bombTarget);
    UpdateMaximumBoosterEffect();
    if (!bomb_->currentBombTarget) co_return;
    if (kind) co_await kind->HighlightAffectedTilesCo(*bomb_->currentBombTarget);
    if (!IsCurrent(serial) || !bomb_->currentBombTarget) co_return;
    if (kind && !kind->IsHighlighted(*bomb_->currentBombTarget)) {
        // This routine does not run under GuardedCo, so it has to abort the bomb itself.
        co_await AbortBombCo("the new aim's highlight failed");
        co_return;
    }
    co_await PointToTargetCo(*bomb_->currentBombTarget, REAIM_POINT_DURATION, REAIM_POINT_START);
}

Engine::Vector3 BombController::TargetPosition(const BombTarget& bombTarget) const {
    LevelView* levelView = LevelView::instance();
    if (!levelView) return {};
    if (TileView* view = levelView->GetTileViewAtPosition(bombTarget.anchorX, bombTarget.anchorY))
        return view->GetTransform().LocalPosition();
    // Nothing stands on the anchor (a ghost's place, or a tile whose view has gone): the
    // place its cell has on the top layer of the target.
    int layerIndex = 0;
    // The tile on the anchor decides the layer; failing that, the first affected tile does. With
    // neither, or without a level, the index stays 0.
    if (bomb_ && bomb_->level) {
        if (auto* tile = bomb_->level->GetTileAtPosition(bombTarget.anchorX, bombTarget.anchorY); tile && tile->layer())
            layerIndex = tile->layer()->index;
        else if (!bombTarget.affectedTiles.empty() && bombTarget.affectedTiles.front()->layer())
            layerIndex = bombTarget.affectedTiles.front()->layer()->index;
    }
    return TileView::CalculatePosition(*levelView, bombTarget.anchorX, bombTarget.anchorY, layerIndex);
}

// The result is in degrees and lies between -90 and 90. A target 100 right and 100 up gives -45,
// and so does one 100 left and 100 down, since only the ratio counts. Heights within 1 of each
// other give 0, which also keeps dy from being a zero divisor.
float BombController::RotationAngle(Engine::Vector3 bombWorldPosition, Engine::Vector3 targetWorldPosition) {
    const float dx = targetWorldPosition.x - bombWorldPosition.x;
    const float dy = targetWorldPosition.y - bombWorldPosition.y;
    if (std::abs(dy) <= 1) return 0;
    return -57.29578f * std::atan(dx / dy);
}

void BombController::RotateToTarget(const BombTarget& bombTarget) {
    BombTileView* bombView = bombTileView();
    LevelView* levelView = LevelView::instance();
    if (!bombView || !levelView || !bomb_->level) return;
    if (!bomb_->level->GetTileAtPosition(bombTarget.anchorX, bombTarget.anchorY)) {
        log().Error("RotateToTarget: targetTile is null!");
        return;
    }
    TileView* targetView = levelView->GetTileViewAtPosition(bombTarget.anchorX, bombTarget.anchorY);
    if (!targetView) {
        log().Error("RotateToTarget: targetTileView is null!");
        return;
    }
    const float angle = RotationAngle(bombView->GetTransform().Position(), targetView->GetTransform().Position());
    // A quick second click would otherwise leave two rotations pulling at the same object. This
    // stops the bomb view's other tweens as well.
    Engine::Tween::CancelAll(bombView->GetGameObject());
    Engine::Tween::RotateZ(bombView->GetGameObject(), angle, ROTATE_DURATION);
}

// The target is taken by value, so a change of aim during the wait cannot pull it away. The
// rotation is started but not awaited; the pointer's movement sets the length, and without a panel
// a plain wait of the same duration takes its place.
Engine::Routine BombController::PointToTargetCo(BombTarget bombTarget, float animationDuration, float startAnimationAt) {
    if (BombTileView* bombView = bombTileView(); bombView && bombView->rotateToTarget()) RotateToTarget(bombTarget);
    if (auto* panel = LevelBottomPanelView::instance())
        co_await panel->PointToCo(TargetPosition(bombTarget), animationDuration, startAnimationAt);
    else
        co_await Engine::WaitForSeconds{animationDuration};
}

void BombController::UpdateMaximumBoosterEffect() {
    auto* animations = View::Hud::AnimationsView::instance();
    if (!animations) return;
    const BombTarget* target = currentBombTarget();
    // The effect plays when the target hits as many tiles as its area can hold: with a count of 9,
    // nine affected tiles play it and eight stop it.
    if (target && static_cast<int>(target->affectedTiles.size()) == target->area.count)
        animations->PlayAnimation(AnimationName::MaximumBoosterEffect, "Play", 0);
    else
        animations->StopAnimation(AnimationName::MaximumBoosterEffect);
}

void BombController::StopMaximumBoosterEffect() {
    if (auto* animations = View::Hud::AnimationsView::instance()) animations->StopAnimation(AnimationName::MaximumBoosterEffect);
}

Engine::Vector3 BombController::HolderPosition() const {
    // Below the board's lowest tile, in the middle.
    LevelView* levelView = LevelView::instance();
    // Starting from 0 means a board lying wholly above zero puts the bomb at -220, while a lowest
    // tile at -300 puts it at -520.
    float lowest = 0;
    if (levelView && levelView->level())
        for (auto* tile : levelView->level()->remainingTiles())
            if (TileView* view = TileView::FindByTile(*tile)) lowest = std::min(lowest, view->targetPosition().y);
    return {0, lowest - 220, 0};
}

// --- throwing ------------------------------------------------------------------------------

bool BombController::Activate() {
    // True means that the throw has started, not that it has landed.
    if (!aiming()) return false;
    StartRoutine(ExplodeBombCo());
    return true;
}

bool BombController::Cancel() {
    // Only a bomb that came from a power-up can be taken back.
    if (!aiming() || !bomb_->powerUp) return false;
    StartRoutine(CancelCo(bomb_->serial));
    return true;
}

Engine::Routine BombController::CancelCo(int serial) {
    LevelView* levelView = LevelView::instance();
    if (!levelView || !IsCurrent(serial)) co_return;
    // Lives as long as this coroutine, so no click can set a new aim while the old one is being
    // cleared.
    View::InputBlock block(*levelView);
    co_await RelocateTargetCo(std::nullopt);
    if (!IsCurrent(serial)) co_return;
    // EndBomb does not touch the bomb's view, so it has to be destroyed here.
    if (BombTileView* bombView = bombTileView()) bombView->Destroy();
    levelView->ResetShowAsBlocked();
    // The power-up stays the player's: it is used up only by a throw.
    co_await BombFinishedCo();
}

void BombController::PlaceBomb(Engine::Vector3 position) {
    BombTileView* bombView = bombTileView();
    if (!bombView) return;
    bombView->ThrowToPosition(position.x, position.y, position.z);
    if (auto* audio = Shared::View::AudioManager::instance(); audio && !bombView->throwSound.path.empty())
        audio->PlayEffectSound(bombView->throwSound, 1);
}

Engine::Routine BombController::ExplodeBombCo() {
    LevelView* levelView = LevelView::instance();
    if (!bomb_ || !bomb_->currentBombTarget || !levelView) co_return;
    const int serial = bomb_->serial;
    const Engine::Ref<LevelView> levelViewRef(*levelView);
    levelView->ResetShowAsBlocked();
    if (auto* audio = Shared::View::AudioManager::instance()) audio->StopLoopingEffectSound();
    bomb_->inputBlocks.emplace_back(*levelView);
    if (auto* panel = LevelBottomPanelView::instance()) {
        panel->HidePointer();
        panel->PlayCharacterThrowAnimation();
    }
    StopMaximumBoosterEffect();
    // This reference points into the record and is used only up to the wait; afterwards the target
    // is read from bomb_ again.
    const BombTarget& target = *bomb_->currentBombTarget;
    log().Debug("Placing bomb " + bomb_->bombTile->ToString() + " at " + std::to_string(target.anchorX) + "," +
               std::to_string(target.anchorY));
    PlaceBomb(TargetPosition(target));
    // Wakes 0.05 seconds before the throw's full duration is over.
    co_await Engine::WaitForSeconds{BombTileView::THROW_IN_DURATION - 0.05f};
    if (!IsCurrent(serial) || !levelViewRef) co_return;
    BombTileView* bombView = bombTileView();
    if (!bombView) {
        // Nothing can explode: the bomb ends unthrown, and a power-up bomb keeps its power-up.
        log().Error(bomb_->bombTile->ToString() + " has no bombTileView - cannot explode");
        co_await AbortBombCo("the bomb's view went before its throw landed");
        co_return;
    }
    if (!KindController()) {
        co_await AbortBombCo("no controller explodes " + bomb_->bombTile->shortClassName());
        co_return;
    }
    bombView->Explode(*bomb_->currentBombTarget);
    // Explode may already have ended the bomb, so the serial is checked again before the power-up
    // is charged. The flag is set before Use, which keeps a second charge out even if Use leads
    // back here.
    if (IsCurrent(serial) && bomb_->powerUp && !bomb_->powerUpSpent) {
        bomb_->powerUpSpent = true;
        bomb_->powerUp->Use();
    }
    while (IsCurrent(serial) && levelViewRef && levelViewRef->bombModeActive()) co_await Engine::NextFrame{};
}

// --- the end -------------------------------------------------------------------------------

Engine::Routine BombController::BombFinishedCo() {
    if (!bomb_) {
        log().Warning("BombFinishedCo without a bomb in process");
        co_return;
    }
    EndBomb();
    co_return;
}

// Ends a bomb at whatever stage it failed, so the tile, the aim and the view may each be absent.
// Unlike BombFinishedCo, it also clears what the aim left on the board, enables the panel's
// buttons and hides the panel.
Engine::Routine BombController::AbortBombCo(std::string reason) {
    if (!bomb_) co_return;
    log().Error("The bomb " + (bomb_->bombTile ? bomb_->bombTile->ToString() : bomb_->booster->spawnBombTileTypeName()) +
                " ended on a failure: " + reason);
    LevelView* levelView = LevelView::instance();
    // The target points at tiles of the bomb's own level, so it is left alone once another level
    // is shown.
    if (bomb_->currentBombTarget && bomb_->bombTile && levelView && levelView->level() == bomb_->level) {
        // The aim goes without its animations: the highlighted views back to idle, the ghosts off.
        BombTarget& target = *bomb_->currentBombTarget;
        for (auto* tile : target.affectedTiles)
            if (TileView* view = TileView::FindByTile(*tile); view && !tile->removed()) {
                view->Deactivate();
                view->UpdatePosition();
            }
        // Copied first, because RemoveGhostTiles may change the target's list while the ghosts'
        // views still have to be updated.
        const std::vector<Model::Tiles::Tile*> ghosts = target.ghostTiles;
        bomb_->bombTile->RemoveGhostTiles(target);
        for (auto* ghost : ghosts) levelView->UpdateTileView(*ghost);
    }
    if (BombTileView* bombView = bombTileView(); bombView && !bombView->destroyed()) bombView->Destroy();
    if (levelView && levelView->level() == bomb_->level) levelView->ResetShowAsBlocked();
    if (auto* panel = LevelBottomPanelView::instance()) {
        panel->EnableButtons(true);
        panel->Hide();
    }
    EndBomb();
    co_return;
}

void BombController::EndBomb() {
    // Taking the record out first leaves bomb_ empty, so code called from here on no longer sees a
    // bomb in process and could start the next one.
    std::unique_ptr<BombInProcess> bomb = std::move(bomb_);
    if (auto* audio = Shared::View::AudioManager::instance()) audio->StopLoopingEffectSound();
    StopMaximumBoosterEffect();
    LevelView* levelView = LevelView::instance();
    const bool ownLevel = levelView && levelView->level() && levelView->level() == bomb->level;
    if (ownLevel) levelView->level()->TilesSolved(Model::Levels::MoveReason::NoMove);
    const bool spawnBoosters = bomb->spawnBoosters();
    if (auto* slot = SlotOf(bomb->boosterName()); slot && ownLevel) {
        slot->SetHighlight(false);
        // With a booster level of 3 and one bomb counted, the slot shows 2.
        slot->SetRemainingCounter(levelView->level()->userBoosterLevel() - spawnedBombsCount_);
    }
    log().Debug("bombTile set to null");
    if (ownLevel) {
        if (auto* floors = ControllerSingletons::TryInstance<FloorTilesSpawnerController>())
            floors->StartRoutine(floors->RespawnAllCo(*levelView->level()));
        if (levelView->bombModeActive()) levelView->DeactivateBombMode();
    }
    // The blocks go with the bomb, whichever way it ended.
    bomb.reset();
    // Raised after the record and its input blocks are gone. The next booster pair follows the
    // subscribers, and only if the bomb's own level is still the current one.
    OnBombEnded.Invoke(*this);
    if (ownLevel && spawnBoosters)
        if (auto* boosters = ControllerSingletons::TryInstance<BoosterController>()) boosters->SpawnNextBoosterPair(*levelView, std::nullopt);
}

}  // namespace Tavorin::Tessaro::Game::Controller
