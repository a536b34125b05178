/*
 * Shows a lock's remaining key count, its blocked veil and its removal. UpdateState compares the
 * model with wasAccessible_, and PerformSolved compares it with previousRequiredSolveCount_, so
 * clips and effects play on changes only. When the count reaches 0, RemoveLockCo takes over the
 * display and destroying_ shuts out further updates.
 */
#include "Game/View/Tiles/LockTileView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/View/LevelHandle.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/PresentationRandom.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

namespace {
// Gives null for a null tile as well as for another kind, so callers need just one check.
const Model::Tiles::LockTile* AsLock(const Model::Tiles::Tile* tile) { return dynamic_cast<const Model::Tiles::LockTile*>(tile); }
}  // namespace

void LockTileView::Awake() {
    TileView::Awake();
    petIconChild_ = Shared::View::RequirePart(*this, Parts::PET_ICON);
    blockedChild_ = Shared::View::RequirePart(*this, Parts::BLOCKED);
    solvedChild_ = Shared::View::RequirePart(*this, Parts::SOLVED);
    // Stays hidden until RemoveLockCo shows it.
    if (auto* solved = solvedChild_.Get()) solved->SetActive(false);
    for (int i = 1; i <= Model::Tiles::LockTile::MAX_REMAINING; ++i) {
        const std::string name = Parts::REMAINING + std::to_string(i);
        if (Engine::GameObject* state = Shared::View::RequirePart(*this, name)) statesByName_[name] = state;
    }
}

void LockTileView::Initialize(LevelView& levelView, Tile& tile) {
    TileView::Initialize(levelView, tile);
    // Seeding from the model means the UpdateState below sees no change, so a lock that starts out
    // accessible does not play its opening clip.
    if (const auto* lock = AsLock(&tile)) {
        previousRequiredSolveCount_ = lock->requiredSolveCount;
        wasAccessible_ = lock->originalIsAccessible;
    }
    UpdateState();
    // The random wait of up to 2 s keeps locks set up together from starting their idle clip in
    // step.
    StartRoutine(IdleCo(PresentationRandom::Range(0, IDLE_DELAY_MAX)));
}

Engine::Routine LockTileView::IdleCo(float delay) {
    co_await Engine::WaitForSeconds{delay};
    PlayAnimationClip("LockTileIdle");
}

void LockTileView::UpdateState() {
    const auto* lock = AsLock(tile());
    if (!lock) return;
    auto* blocked = blockedChild_.Get();
    // Without a change the veil is merely set to match the model; the opening clip belongs to the
    // switch from blocked to accessible.
    if (lock->originalIsAccessible == wasAccessible_) {
        if (blocked) blocked->SetActive(!lock->originalIsAccessible);
    } else {
        wasAccessible_ = lock->originalIsAccessible;
        if (wasAccessible_) {
            if (blocked) blocked->SetActive(false);
            PlayAnimationClip("LockTileOpen");
        } else if (blocked) {
            blocked->SetActive(true);
        }
    }
    // A count of 3 shows "Remaining3". At 0 the name is "Remaining0", which Awake never registers,
    // so all badges are hidden.
    ShowState(Parts::REMAINING + std::to_string(lock->requiredSolveCount));
}

void LockTileView::ShowState(const std::string& stateName) {
    for (auto& [name, child] : statesByName_)
        if (auto* object = child.Get()) object->SetActive(name == stateName);
}

std::string LockTileView::shownState() const {
    for (const auto& [name, child] : statesByName_)
        if (const auto* object = child.Get(); object && object->ActiveSelf()) return name;
    return {};
}

void LockTileView::PerformUpdate() {
    TileView::PerformUpdate();
    // Once removal has begun, an update would set the veil and badges from the model again and
    // disturb what RemoveLockCo shows.
    if (!destroying_) UpdateState();
}

void LockTileView::PerformSolved(Tile* causer) {
    PerformBaseSolved(causer);
    const auto* lock = AsLock(tile());
    if (destroying_ || !lock) return;
    // A solve that did not lower the count plays nothing. A drop from 3 to 1 within one call still
    // sends off one pet, not two.
    if (lock->requiredSolveCount < previousRequiredSolveCount_) {
        previousRequiredSolveCount_ = lock->requiredSolveCount;
        PlayEffect(solveAnimation, SOLVE_EFFECT_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
        PlayAnimationClip("LockTileSolve");
        LetPetFlyOff();
    }
    if (lock->requiredSolveCount == 0) {
        if (LevelView* view = levelView()) view->StartFinishableCoroutine(RemoveLockCo(), "RemoveLockCo");
        // Keeps a repeated solve from starting a second removal.
        destroying_ = true;
    }
}

void LockTileView::LetPetFlyOff() {
    Engine::GameObject* pet = petIconChild_.Get();
    Engine::GameObject* parent = GetGameObject().Parent();
    if (!pet || !parent) return;
    // A clone flies, so the original pet stays for the next key. It hangs under the tile's parent,
    // beside the tile, and so does not depend on the tile's own object.
    Engine::GameObject& clone = Engine::Instantiate(*pet, parent, true);
    clone.SetActive(true);
    Shared::View::SortingLayers::Set(clone, Shared::View::SortingLayers::LEVEL_ELEVATED);
    const Engine::Vector3 start = clone.GetTransform().LocalPosition();
    // A draw below 50 sends the pet 500 units towards positive x, any other draw as far the other
    // way.
    const float direction = PresentationRandom::Range(0, 100) < 50 ? 500.0f : -500.0f;
    Engine::Tween::MoveLocalX(clone, start.x + direction, PET_FLIGHT_DURATION).SetEase(Engine::Ease::InCubic);
    Engine::Tween::MoveLocalY(clone, PresentationRandom::Range(start.y + 50, start.y + 100), PET_FLIGHT_DURATION)
        .SetEase(Engine::Ease::InBounce);
    // The fade waits for 0.5 s and ends at 1 s, the moment the clone is destroyed, so it is gone
    // from sight before it is removed.
    Engine::Tween::Alpha(clone, 0, PET_FLIGHT_DURATION / 2).SetDelay(PET_FLIGHT_DURATION / 2);
    Engine::Destroy(&clone, PET_FLIGHT_DURATION);
}

Engine::Routine LockTileView::RemoveLockCo() {
    // Runs on the level view: this view is reached through its handle only, and the level
    // through the level handle, so a level cleared meanwhile is never touched.
    const Engine::Ref<LockTileView> self(this);
    // Taken before the first wait, while the tile can still be asked for its level.
    const LevelHandle level = LevelHandle::Of(tile() ? tile()->level() : nullptr);
    SetSortingLayerName(Shared::View::SortingLayers::LEVEL_ELEVATED);
    if (auto* solved = solvedChild_.Get()) solved->SetActive(true);
    if (auto* blocked = blockedChild_.Get()) blocked->SetActive(false);
    ShowState({});
    PlayAnimationClip("LockTileEmpty");
    co_await Engine::WaitForSeconds{1};
    // Looked up only after the wait. Null ends the routine, leaving both the keys and this lock's
    // object alone.
    LevelView* levelView = level.levelView();
    if (!levelView) co_return;
    levelView->MakeKeysDisappearIfRequired();
    co_await Engine::WaitForSeconds{1};
    // Comes about 2 s after the start, one second after the keys were told to go. The view may
    // have been destroyed in between, hence the second check.
    if (LockTileView* live = self.Get()) Engine::Destroy(&live->GetGameObject());
}

std::string LockTileView::GetBlockedHint() const {
    return Shared::Model::Localizations::L10n::GetString("Cannot select blocking tile!");
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
