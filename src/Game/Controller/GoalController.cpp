/*
 * Turns solved floor tiles and changed goals into star flights, icon refreshes and sounds. A
 * solved floor tile starts a coroutine on the level view, which flies a clone of the tile's star
 * to the goal icon and then marks the tile solved and updates the level's goals. An unsolved tile
 * goes through the model at once, with no flight. Flights share one running count, which sets
 * their delay and speed and returns to 0 when a level loads.
 */
#include "Game/Controller/GoalController.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Goals/Goal.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/View/Hud/LevelGoalContainerView.h"
#include "Game/View/Hud/LevelGoalView.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/LevelViewEvents.h"
#include "Game/View/Tiles/StarFloorTileView.h"
#include "Game/View/Tiles/TileView.h"
#include "Game/View/Tiles/ZIndexes.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::Controller {

using View::Hud::LevelGoalContainerView;
using View::Hud::LevelGoalView;
using View::Tiles::StarFloorTileView;
using View::Tiles::TileView;
using View::Tiles::ZIndexes;

namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<GoalController>(); }

// The star and its bubble on a goal floor tile's view; none on a view of another kind.
struct StarParts {
    Engine::GameObject* item = nullptr;
    Engine::GameObject* bubble = nullptr;
};

// A null item means there is no star to fly; the bubble is optional and tested apart.
StarParts FindStarParts(TileView& view) {
    auto* starView = dynamic_cast<StarFloorTileView*>(&view);
    if (!starView) return {};
    return {starView->itemChild(), starView->bubbleChild()};
}

LevelGoalView* FindGoalView(const std::string& goalName) {
    auto* container = LevelGoalContainerView::instance();
    if (!container) {
        log().Warning("No LevelGoalContainerView - no goal view " + goalName);
        return nullptr;
    }
    return container->GetGoalView(goalName);
}

}  // namespace

GoalController::RunningFlight::RunningFlight(GoalController& owner) : owner_(&owner), levelCount_(owner.levelsLoaded_) {
    ++owner.runningFloorTileSolvedAnimations_;
}

// Runs when the coroutine frame holding it goes, finished or not. If two stars of level 3 are in
// the air when level 4 loads, both later compare 3 with 4 and leave the new count alone.
GoalController::RunningFlight::~RunningFlight() {
    GoalController* owner = owner_.Get();
    if (!owner || owner->levelsLoaded_ != levelCount_) return;
    owner->runningFloorTileSolvedAnimations_ = std::max(0, owner->runningFloorTileSolvedAnimations_ - 1);
}

void GoalController::Awake() {
    levelLoaded_ = View::LevelViewEvents::instance().OnLevelLoaded.Subscribe([this](Model::Levels::Level&) {
        // The number has to rise with the reset, or old flights would take their share off the new
        // count.
        ++levelsLoaded_;
        runningFloorTileSolvedAnimations_ = 0;
    });
}

void GoalController::OnDestroy() {
    // The handler captures this, so the subscription has to end before the controller does.
    levelLoaded_.Reset();
    BaseController::OnDestroy();
}

// One running flight takes 0.75 s, two give 0.7 s, and from twelve on the floor of 0.2 s keeps the
// duration above zero.
float GoalController::FlightDuration(int running) { return std::max(0.2f, 0.8f - 0.05f * static_cast<float>(running)); }

void GoalController::OnFloorTileSolved(FloorTile& floorTile) {
    auto* levelView = View::LevelView::instance();
    if (!levelView) {
        log().Warning("No LevelView - floor tile " + floorTile.name + " stays uncounted");
        return;
    }
    levelView->StartFinishableCoroutine(OnFloorTileSolvedCo(&floorTile), "OnFloorTileSolvedCo");
}

// The tile is a bare pointer held across the flight; it is touched again only after the handle has
// shown that its level still stands.
Engine::Routine GoalController::OnFloorTileSolvedCo(FloorTile* floorTile) {
    const Engine::Ref<GoalController> self(this);
    auto* levelView = View::LevelView::instance();
    // A handle, not the bare pointer: the next level may be built at the address of this one,
    // and the floor tile must not be counted into a level it never belonged to.
    const View::LevelHandle levelHandle = View::LevelHandle::Of(levelView ? levelView->level() : nullptr);
    if (!levelHandle) co_return;
    const int goalNumber = floorTile->goalNumber();
    const std::string goalName = CLEAR_GOAL_PREFIX + std::to_string(goalNumber);
    const Engine::Ref<LevelGoalView> goalView(FindGoalView(goalName));
    const Engine::Ref<TileView> tileView(TileView::FindByTile(*floorTile));
    // Without a goal view to fly to or a star to fly, the tile is counted all the same: left
    // solving, its goal could never be reached.
    if (!goalView || !tileView || !FindStarParts(*tileView).item) {
        log().Warning("Floor tile " + floorTile->name + " counted without its flight: " +
                      (!goalView ? "no goal view " + goalName : std::string("its view has no star")));
    } else {
        co_await SolveToPositionCo(tileView, goalView->GetTransform().Position());
        if (!self || !levelHandle) co_return;
    }
    Model::Levels::Level* level = levelHandle.Get();
    if (LevelGoalView* live = goalView.Get()) live->PlaySolveAnimation();
    PlayGoalSound(goalNumber);
    // The goals are updated from a tile already marked solved, and the icon is refreshed after the
    // goals, so this order matters.
    ++floorTile->solvedCount;
    floorTile->SetSolved(true);
    floorTile->solving = false;
    level->Validate(false);
    level->UpdateGoals();
    // The qualified name calls the Refresh of the base GoalView, even if LevelGoalView has one of
    // its own.
    if (LevelGoalView* live = goalView.Get()) live->GoalView::Refresh(level);
}

Engine::Routine GoalController::SolveToPositionCo(Engine::Ref<TileView> floorTileView, Engine::Vector3 targetPosition) {
    auto* levelView = View::LevelView::instance();
    TileView* view = floorTileView.Get();
    if (!view || !levelView) co_return;
    const StarParts parts = FindStarParts(*view);
    if (!parts.item) co_return;
    // Popping hides the bubble, so the explosion does not play again while it stays hidden.
    if (parts.bubble && parts.bubble->ActiveSelf()) {
        parts.bubble->SetActive(false);
        view->PlayAnimation(FLOOR_TILE_EXPLOSION_ANIMATION, FLOOR_TILE_EXPLOSION_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    }
    parts.item->SetActive(true);
    // Made before the count is read below, so that the count includes this star. It lives in the
    // coroutine frame and gives its share back when that goes.
    const RunningFlight flight(*this);
    const Engine::Ref<Engine::GameObject> clone(&Engine::Instantiate(*parts.item, parts.item->Parent(), false));
    clone->SetActive(false);
    const int running = runningFloorTileSolvedAnimations_;
    // With running at 1, d is 0.75 s and the wait below 0.375 s; with running at 2, both are 0.7
    // s.
    const float d = FlightDuration(running);
    const Engine::Ref<Engine::GameObject> item(parts.item);
    const bool turns = view->tile() && dynamic_cast<FloorTile*>(view->tile()) &&
                       static_cast<FloorTile*>(view->tile())->goalNumber() == 0;
    // Taken before the wait, since the view may move or go in the meantime.
    const Engine::Vector3 start = view->GetTransform().LocalPosition() + parts.item->GetTransform().LocalPosition();

    // Stars that start together leave one after another.
    co_await Engine::WaitForSeconds{d * 0.5f * static_cast<float>(running)};
    Engine::GameObject* star = clone.Get();
    if (!star) co_return;
    star->SetActive(true);
    star->SetParent(&levelView->GetGameObject(), false);
    star->GetTransform().SetLocalPosition({start.x, start.y, ZIndexes::FLOOR_TILE_SOLVE_ANIMATION});
    Shared::View::SortingLayers::Set(*star, Shared::View::SortingLayers::LEVEL_ELEVATED);
    // Hidden only as the clone appears, so the star stays visible during the wait.
    if (Engine::GameObject* original = item.Get()) original->SetActive(false);

    // The target comes in world space, while the tweens move the star in the space of its new
    // parent, the level view.
    const Engine::Vector3 target = levelView->GetTransform().InverseTransformPoint(targetPosition);
    Engine::Tween::MoveLocalX(*star, target.x, d);
    // Y eases on its own: at half time a cubic ease-in has covered an eighth of the way.
    Engine::Tween::MoveLocalY(*star, target.y, d).SetEase(Engine::Ease::InCubic);
    if (turns) Engine::Tween::RotateZ(*star, GOAL_0_TURN_DEGREES, d);
    co_await Engine::WaitForSeconds{d};
    Engine::Destroy(clone.Get());
}

void GoalController::OnFloorTileUnsolved(FloorTile& floorTile) {
    auto* levelView = View::LevelView::instance();
    Model::Levels::Level* level = levelView ? levelView->level() : nullptr;
    if (!level) return;
    floorTile.SetSolved(false);
    level->Validate(false);
    level->UpdateGoals();
    if (LevelGoalView* goalView = FindGoalView(CLEAR_GOAL_PREFIX + std::to_string(floorTile.goalNumber())))
        goalView->GoalView::Refresh(level);
}

void GoalController::OnKeyGoalChanged(Goal& /*goal*/) { RefreshGoalView("KeyGoal", true); }

void GoalController::OnTilesGoalChanged(Goal& /*goal*/) { RefreshGoalView("TilesGoal", true); }

void GoalController::RefreshGoalView(const char* goalName, bool playSolveAnimation) {
    auto* levelView = View::LevelView::instance();
    LevelGoalView* goalView = FindGoalView(goalName);
    if (!goalView) return;
    goalView->GoalView::Refresh(levelView ? levelView->level() : nullptr);
    if (playSolveAnimation) goalView->PlaySolveAnimation();
}

void GoalController::PlayGoalSound(int goalNumber) {
    // With three sounds set, numbers 0 to 2 play and 3 is logged; a missing sound does not keep
    // the caller from counting the tile.
    if (goalNumber < 0 || goalNumber >= static_cast<int>(goalHudSounds.size())) {
        log().Warning("No goal sound for goal number " + std::to_string(goalNumber));
        return;
    }
    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayEffectSound(goalHudSounds[static_cast<std::size_t>(goalNumber)], 1);
}

}  // namespace Tavorin::Tessaro::Game::Controller
