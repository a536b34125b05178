/*
 * Moves a level's floor tiles to new places and animates the change. The spawner changes the model
 * first and returns old and new tiles in two lists paired by index: a full pair sends a bubble
 * copy of the old view to the new place, while a lone entry is just refreshed or shown. During a
 * flight the new tile's view is kept from updating, and it is released at the landing or when the
 * flight's routine is torn down.
 */
#include "Game/Controller/FloorTilesSpawnerController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelFloorTilesSpawner.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/StarFloorTileView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Controller {

namespace {

using View::Tiles::StarFloorTileView;

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<FloorTilesSpawnerController>();
    return instance;
}

void SetChildActive(Engine::GameObject& object, const std::string& name, bool active) {
    if (Engine::GameObject* child = object.FindChild(name)) child->SetActive(active);
}

}  // namespace

Engine::Routine FloorTilesSpawnerController::RespawnAllCo(Model::Levels::Level& level) {
    View::LevelView* levelView = View::LevelView::instance();
    // The respawn changes the model, so it runs only for the very level the view is showing.
    if (!levelView || levelView->level() != &level) co_return;
    std::vector<FloorTile*> oldFloorTiles, newFloorTiles;
    Model::Levels::LevelFloorTilesSpawner(level).RespawnAll(oldFloorTiles, newFloorTiles);
    if (oldFloorTiles.empty() && newFloorTiles.empty()) co_return;
    // With three old and two new tiles, none of them null, the count is 3: the first two pairs fly
    // and the third old tile is only refreshed.
    const std::size_t count = std::max(oldFloorTiles.size(), newFloorTiles.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A null new entry is a tile that found no new place: it is only refreshed.
        FloorTile* oldFloor = i < oldFloorTiles.size() ? oldFloorTiles[i] : nullptr;
        FloorTile* newFloor = i < newFloorTiles.size() ? newFloorTiles[i] : nullptr;
        if (oldFloor && newFloor)
            StartRoutine(AnimateOldToNew(oldFloor, newFloor, FLIGHT_DURATION));
        else if (oldFloor)
            HideOldFloorTile(*oldFloor);
        else if (newFloor)
            ShowNewFloorTile(*newFloor);
    }
    // The flights are separate routines and are not awaited. Each lasts a frame beyond its
    // landing, so this wait may end slightly before they do.
    co_await Engine::WaitForSeconds{FLIGHT_DURATION};
}

FloorTilesSpawnerController::TileView* FloorTilesSpawnerController::CreateNewFloorTileView(FloorTile& newFloorTile) {
    // The model has made or re-blocked the tile; its view follows from its state.
    newFloorTile.TriggerUpdated();
    View::LevelView* levelView = View::LevelView::instance();
    return levelView ? levelView->UpdateTileView(newFloorTile) : nullptr;
}

void FloorTilesSpawnerController::ShowNewFloorTile(FloorTile& newFloorTile) {
    if (TileView* tileView = CreateNewFloorTileView(newFloorTile)) ShowAppearAnimation(*tileView);
}

void FloorTilesSpawnerController::ShowAppearAnimation(TileView& tileView) {
    if (auto* star = dynamic_cast<StarFloorTileView*>(&tileView))
        star->PlayAppearAnimation();
    else
        tileView.PlayAnimationClip(APPEAR_CLIP);
}

void FloorTilesSpawnerController::HideOldFloorTile(FloorTile& oldFloorTile) {
    oldFloorTile.TriggerUpdated();
    // A moved dynamic tile has left the board with its view; a fixed one stays, cleared.
    if (View::LevelView* levelView = View::LevelView::instance()) levelView->UpdateTileView(oldFloorTile);
}

// The order of steps matters: the new view is made first so that its position can be the bubble's
// goal, and the old view is copied before the old tile's update, which may clear that view or take
// it off the board.
Engine::Routine FloorTilesSpawnerController::AnimateOldToNew(FloorTile* oldFloorTile, FloorTile* newFloorTile, float duration) {
    View::LevelView* levelView = View::LevelView::instance();
    const View::LevelHandle level = View::LevelHandle::Of(levelView ? levelView->level() : nullptr);
    if (!level) co_return;
    TileView* oldView = TileView::FindByTile(*oldFloorTile);
    if (oldView && oldView->destroyed()) oldView = nullptr;
    if (!oldView) log().Warning("No view of " + oldFloorTile->ToString() + " to fly as a bubble");
    TileView* newView = CreateNewFloorTileView(*newFloorTile);
    auto* star = dynamic_cast<StarFloorTileView*>(newView);
    if (newView && !star) log().Warning(newView->ToString() + " is no star floor view: its item and bubble stay as they are");

    // The bubble: a copy of the old view that no longer stands for a tile.
    Engine::Ref<Engine::GameObject> bubble;
    if (oldView) {
        Engine::GameObject& original = oldView->GetGameObject();
        Engine::GameObject& clone = Engine::Instantiate(original, original.Parent(), false);
        clone.SetName(std::string(BUBBLE_PREFIX) + original.Name());
        // The copy brings the tile view component along; left active, it would go on answering the
        // tile's events and change the bubble in flight.
        if (auto* copy = clone.GetComponent<TileView>()) {
            copy->UnsubscribeEvents();
            copy->performUpdate = false;
            copy->SetEnabled(false);
        }
        SetChildActive(clone, "Background", false);
        SetChildActive(clone, "Bubble", true);
        clone.GetTransform().SetLocalPosition(original.GetTransform().LocalPosition());
        bubble = clone;
    }
    oldFloorTile->TriggerUpdated();
    if (Engine::GameObject* clone = bubble.Get()) {
        // Without a new view there is no goal, so the bubble shrinks and grows on the spot.
        const Engine::Vector3 to = newView ? newView->targetPosition() : clone->GetTransform().LocalPosition();
        Engine::Tween::MoveLocal(*clone, to, duration).SetEase(Engine::Ease::InOutCubic);
        // The two scale tweens follow each other through the delay: in a flight of 2 seconds the
        // bubble is at half size after 1 second and back at full size after 2.
        Engine::Tween::Scale(*clone, {0.5f, 0.5f, 1}, duration / 2).SetEase(Engine::Ease::OutCubic);
        Engine::Tween::Scale(*clone, {1, 1, 1}, duration / 2).SetEase(Engine::Ease::InCubic).SetDelay(duration / 2);
    }
    HideOldFloorTile(*oldFloorTile);

    // The new view holds still until the bubble lands, and takes its tile's updates again on
    // every path out of here (only the landing asks for one: a routine stopped with its scene
    // must start no work).
    const Engine::Ref<TileView> held = newView ? Engine::Ref<TileView>(*newView) : Engine::Ref<TileView>{};
    // Refers to the two handles instead of copying them; they are declared earlier in the same
    // frame, so they are still alive when this destructor runs.
    struct Release {
        const Engine::Ref<TileView>& held;
        const Engine::Ref<Engine::GameObject>& bubble;
        ~Release() {
            if (TileView* view = held.Get()) view->performUpdate = true;
            if (Engine::GameObject* clone = bubble.Get()) Engine::Destroy(clone);
        }
    } release{held, bubble};
    if (newView) newView->performUpdate = false;
    if (star) {
        // Hidden while the bubble is under way, so that the item is not seen at both ends of the
        // flight.
        if (Engine::GameObject* item = star->itemChild()) item->SetActive(false);
        if (Engine::GameObject* bubbleChild = star->bubbleChild()) bubbleChild->SetActive(false);
    }
    // Waits frame by frame in game time instead of once for the whole flight, so that a level that
    // goes away is noticed at the next frame.
    const double landsAt = Engine::Time::GameTime() + duration;
    while (Engine::Time::GameTime() < landsAt) {
        co_await Engine::NextFrame{};
        // The new tile may have gone with its level, so it must not be touched from here; the
        // release still frees the view and destroys the bubble.
        if (!level) co_return;
    }
    if (TileView* view = held.Get()) {
        // Must come before the trigger, or the view would still be held when its tile's update
        // arrives.
        view->performUpdate = true;
        newFloorTile->TriggerUpdated();
    }
    // The bubble stays for one more frame while the new view takes its update, then goes with the
    // release.
    co_await Engine::NextFrame{};
}

}  // namespace Tavorin::Tessaro::Game::Controller
