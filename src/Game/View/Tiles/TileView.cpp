/*
 * Ties one tile model to its scene object, drawing face, icon and add-on from the model's state
 * and answering its events with animations, payments and removal. Update and solve events set a
 * guard flag and start a routine that acts a frame later, so repeated events in one frame cause
 * one reaction. A hidden view keeps the flag and starts the routine when enabled. Subclasses
 * change the result by overriding virtual methods or rewriting the sprite fields before the base
 * update. Destroy ends the subscriptions and removes the children first, and the object itself
 * after a delay.
 */
#include "Game/View/Tiles/TileView.h"

#include <cstdio>
#include <set>
#include <utility>

#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/Services/Services.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/AddOns/AddOnView.h"
#include "Game/View/AddOns/MoveAddOnView.h"
#include "Game/View/GameAssetsManager.h"
#include "Game/View/LevelView.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainAssetsManager.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

namespace {
constexpr const char* ICON_SPRITE_PREFIX = "IconSet01_";
constexpr const char* BLOCKED_SUFFIX = "_blocked";
constexpr const char* ADD_ONS_TEMPLATE_PREFIX = "AddOns/";
constexpr float SOLVE_ANIMATION_DURATION = 3;

// "Icons/IconSet01_07" -> "IconSet01_07": the group's templates are named by the last part.
std::string SpriteBaseName(const std::string& sprite) {
    const auto slash = sprite.rfind('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}
}  // namespace

// Copies the configurable settings only. The tile, child handles, subscriptions and guard flags
// are left out, so a clone does not react to the source's tile and finds its own children in
// Awake.
TileView::TileView(const TileView& other)
    : BaseView(other),
      solveAnimation(other.solveAnimation),
      selectAnimationClipName(other.selectAnimationClipName),
      selectBlockedAnimationClipName(other.selectBlockedAnimationClipName),
      accessibleTileSprite(other.accessibleTileSprite),
      blockedTileSprite(other.blockedTileSprite),
      selectedTileSprite(other.selectedTileSprite),
      activatedTileSprite(other.activatedTileSprite),
      activatedBlockedTileSprite(other.activatedBlockedTileSprite),
      touchableRect(other.touchableRect),
      updateShowAsBlockedOnUpdate(other.updateShowAsBlockedOnUpdate),
      performUpdate(other.performUpdate) {}

void TileView::Awake() {
    DisableAnimator();
    if (auto* particles = GetGameObject().GetComponent<Engine::ParticleSystem>()) particles->Stop();
    // A tile may be drawn without a face (the floor and stone tiles) or without an icon.
    iconChild_ = Shared::View::OptionalPart(GetGameObject(), Parts::ICON);
    tileSetChild_ = Shared::View::OptionalPart(GetGameObject(), Parts::TILE_SET);
    if (auto* tileSet = tileSetChild_.Get()) {
        tileSetSpriteRenderer_ = tileSet->GetComponent<Engine::SpriteRenderer>();
        if (auto* renderer = tileSetSpriteRenderer_.Get()) originalTileSprite_ = renderer->sprite;
    }
    if (auto* icon = iconChild_.Get()) {
        iconSpriteRenderer_ = icon->GetComponent<Engine::SpriteRenderer>();
        if (iconSpriteRenderer_ && !iconSpriteRenderer_->sprite.empty())
            originalIconSpriteName_ = SpriteBaseName(iconSpriteRenderer_->sprite);
        else
            Engine::Services::Log().Info("iconChildSpriteRenderer.sprite == null in " + GetGameObject().Name());
    }
    // The order matters, as each fallback may use the one before. With only selectedTileSprite
    // set, the accessible and blocked faces become the template's own, and both activated faces
    // become the selected one.
    if (accessibleTileSprite.empty()) accessibleTileSprite = originalTileSprite_;
    if (blockedTileSprite.empty()) blockedTileSprite = accessibleTileSprite;
    if (activatedTileSprite.empty()) activatedTileSprite = selectedTileSprite;
    if (activatedBlockedTileSprite.empty()) activatedBlockedTileSprite = activatedTileSprite;
    // Saved after the fallbacks are filled in, so a reset brings back complete values. The indices
    // must match those in ResetOriginalTileSprites.
    originals_[0] = accessibleTileSprite;
    originals_[1] = blockedTileSprite;
    originals_[2] = selectedTileSprite;
    originals_[3] = activatedTileSprite;
    originals_[4] = activatedBlockedTileSprite;
}

void TileView::ResetOriginalTileSprites() {
    accessibleTileSprite = originals_[0];
    blockedTileSprite = originals_[1];
    selectedTileSprite = originals_[2];
    activatedTileSprite = originals_[3];
    activatedBlockedTileSprite = originals_[4];
}

void TileView::OnDestroy() {
    // An object can be destroyed without passing through Destroy, so the registry entry and the
    // subscriptions are dropped here as well.
    if (auto* view = levelView_.Get()) view->tileViews().Forget(*this);
    UnsubscribeEvents();
    BaseView::OnDestroy();
}

// --- lookups ------------------------------------------------------------------------------

TileView* TileView::FindByName(const std::string& name) {
    auto* levelView = LevelView::instance();
    if (!levelView) return nullptr;
    Engine::GameObject* object = levelView->FindTileGameObject(name);
    return object ? object->GetComponent<TileView>() : nullptr;
}

TileView* TileView::FindByTile(const Tile& tile) {
    auto* levelView = LevelView::instance();
    return levelView ? levelView->tileViews().Find(tile) : nullptr;
}

void TileView::LogTypedMiss(const TileView& view, const std::string& wanted) {
    Engine::Services::Log().Warning(view.ToString() + " is no " + wanted);
}

LevelView* TileView::levelView() const { return levelView_.Get(); }

// --- position -----------------------------------------------------------------------------

Engine::Vector3 TileView::CalculatePosition(const LevelView& levelView, int x, int y, int layerIndex) {
    // Each step of c moves the tile by layerShiftX across and layerShiftY down. A layerIndex of 2
    // with a layerOffset of 0 gives c = 1.
    const int c = layerIndex + levelView.layerOffset() - 1;
    const int w = levelView.tileWidth, h = levelView.tileHeight;
    // x and y count half tiles, and half a tile is added on top. With w = 100, h = 120, c = 0, x =
    // 3 and y = 2, localX is 150 + 50 = 200 and localY is -60 - 120 = -180. These are integer
    // divisions, so odd sizes lose their fraction.
    const int localX = x * w / 2 + w / 2 + c * levelView.layerShiftX;
    const int localY = (-h) / 2 - c * levelView.layerShiftY - y * h / 2;
    const Engine::Vector2 offset = levelView.offset();
    // Depth drops by 1 per layer and by 0.03 per step of x + y: layerIndex 1 with x + y = 5 gives
    // -2 - 0.15 = -2.15. The steps stay within their layer's unit up to x + y = 33; at 34 they
    // would pass the start of the next layer.
    return {offset.x + static_cast<float>(localX), offset.y + static_cast<float>(localY),
            -(static_cast<float>(layerIndex) + 1) - 0.03f * static_cast<float>(x + y)};
}

void TileView::CalculateTargetPosition() {
    // Without a tile, a layer or a level view the previous target stays in place.
    if (!tile_ || !tile_->layer()) return;
    if (auto* view = levelView_.Get()) targetPosition_ = CalculatePosition(*view, tile_->x(), tile_->y(), tile_->layer()->index);
}

void TileView::UpdatePosition() {
    CalculateTargetPosition();
    GetTransform().SetLocalPosition(targetPosition_);
}

// --- initialisation -----------------------------------------------------------------------

void TileView::Initialize(LevelView& levelView, Tile& tile) {
    levelView_ = levelView;
    tile_ = &tile;
    GetGameObject().SetName(tile.name);
    // The callbacks capture this, so the handles have to be reset before the view dies; Destroy
    // and OnDestroy both see to that.
    onUpdated_ = tile.OnUpdated.Subscribe([this] { OnUpdated(); });
    onSolved_ = tile.OnSolved.Subscribe([this](Tile* causer) { OnSolved(causer); });
    onFellDown_ = tile.OnFellDown.Subscribe([this] { OnFellDown(); });
    InitializeAddOn();
    // InitializeAddOn returns early for a tile without an add-on, so a view still attached from
    // before is detached here.
    RemoveAddOnIfRequired();
    PerformUpdate();
    PerformAddOnPostUpdate();
    UpdatePosition();
}

void TileView::UnsubscribeEvents() {
    onUpdated_.Reset();
    onSolved_.Reset();
    onFellDown_.Reset();
}

void TileView::Activate() {
    activated_ = true;
    // The redraw goes through the tile's own event and so arrives a frame later, merged with other
    // updates of that frame.
    if (tile_) tile_->TriggerUpdated();
}

void TileView::Deactivate() {
    activated_ = false;
    if (tile_) tile_->TriggerUpdated();
}

// --- drawing the tile's state -------------------------------------------------------------

void TileView::PerformUpdate() {
    if (!tile_) return;
    const LevelView* view = levelView_.Get();
    // Settled before the icon is drawn, because GetIconSprite reads showAsBlocked to choose the
    // suffix. Without a level view nothing is dimmed.
    if (updateShowAsBlockedOnUpdate) showAsBlocked = !tile_->isAccessible() && view && view->dimBlockedTiles;
    if (auto* icon = iconChild_.Get()) {
        // A removed or solved tile keeps its icon even when covered, so it stays visible while the
        // tile leaves.
        icon->SetActive(!tile_->isFullyCovered() || tile_->removed() || tile_->solved());
        const std::string sprite = GetIconSprite();
        if (auto* renderer = iconSpriteRenderer_.Get()) {
            if (!sprite.empty()) renderer->sprite = sprite;
            // One tint per colour, kept as a value: the alpha of a running fade stays.
            const Engine::Color tint = tile_->isAccessible() ? GetAccessibleMaterialColor() : Engine::Color{};
            renderer->color = tint.WithAlpha(renderer->color.a);
        }
    }
    std::string face;
    // Selected or solved wins over blocked; activation only picks the variant within the blocked
    // and accessible faces.
    if (tile_->selected() || tile_->solved())
        face = selectedTileSprite;
    else if (showAsBlocked)
        face = activated_ ? activatedBlockedTileSprite : blockedTileSprite;
    else
        face = activated_ ? activatedTileSprite : accessibleTileSprite;
    // selectedTileSprite has no fallback in Awake, so a tile without one keeps its template face
    // here.
    if (face.empty()) face = originalTileSprite_;
    if (auto* renderer = tileSetSpriteRenderer_.Get(); renderer && !face.empty()) renderer->sprite = face;
}

std::string TileView::GetIconSprite() const {
    // An icon tile shows its dealt icon; other kinds keep the icon of their template.
    std::string name = originalIconSpriteName_;
    // Number 7 gives "IconSet01_07", and "IconSet01_07_blocked" when dimmed; 123 keeps all its
    // digits. A negative number leaves the template's name in use.
    if (const auto* iconTile = dynamic_cast<const Model::Tiles::IconTile*>(tile_); iconTile && iconTile->iconNumber >= 0) {
        char number[12];  // room for any int, so nothing is cut
        std::snprintf(number, sizeof number, "%02d", iconTile->iconNumber);
        name = std::string(ICON_SPRITE_PREFIX) + number;
    }
    // An empty result tells PerformUpdate to leave the renderer's sprite alone.
    if (name.empty()) return {};
    if (showAsBlocked) name += BLOCKED_SUFFIX;
    auto* assets = Main::View::MainAssetsManager::instance();
    return assets ? assets->GetSprite(Main::View::MainAssetsManager::Group::Icons, name) : std::string{};
}

// --- deferred reactions -------------------------------------------------------------------

bool TileView::StartDeferred(Engine::Routine routine, const char* what, Engine::RoutineHandle& handle) {
    if (IsViewDestroyed() || !GetGameObject().ActiveInHierarchy()) {
        // The guard stays set: a view that is gone reacts to nothing more of this kind.
        Engine::Services::Log().Info(std::string(what) + " dropped: " + GetGameObject().Name() + " is gone");
        return false;
    }
    handle = StartRoutine(std::move(routine));
    return handle.IsRunning();
}

// Separates a view that is merely inactive, and may be shown again, from a destroyed one. Only the
// former lets the handlers wait for OnEnable without logging a drop.
bool TileView::HiddenNow() const { return !IsViewDestroyed() && !GetGameObject().ActiveInHierarchy(); }

// A hidden view (the board builds up hidden, layer by layer) keeps its guards set and starts
// their reactions once shown: hiding stops a pending reaction's routine, and a tile may change
// meanwhile, as an enclosure that opens at once. Dropped for good, the view would ignore every
// later event of that kind and go on drawing a fence or a tile that has gone.
void TileView::OnEnable() {
    BaseView::OnEnable();
    // A guard that is set with no routine running marks a reaction that was never started or was
    // stopped by hiding.
    if (triggerUpdateOnUpdated_ && !pendingUpdate_.IsRunning()) StartDeferred(TriggerUpdateOnUpdatedCo(), "OnUpdated", pendingUpdate_);
    if (onSolvedIsActive_ && !pendingSolve_.IsRunning()) StartDeferred(OnSolvedCo(pendingSolveCauser_), "OnSolved", pendingSolve_);
}

void TileView::OnUpdated() {
    if (triggerUpdateOnUpdated_) return;
    triggerUpdateOnUpdated_ = true;
    if (HiddenNow()) return;
    StartDeferred(TriggerUpdateOnUpdatedCo(), "OnUpdated", pendingUpdate_);
}

Engine::Routine TileView::TriggerUpdateOnUpdatedCo() {
    co_await Engine::NextFrame{};
    // Cleared before the work, so an update raised while drawing books another pass instead of
    // being swallowed.
    triggerUpdateOnUpdated_ = false;
    const LevelView* view = levelView_.Get();
    // A view already in Destroy has lost its children, so a pass still pending from before must
    // not draw.
    if (performUpdate && view && view->performTileViewUpdate && !destroyed_) {
        RemoveAddOnIfRequired();
        PerformUpdate();
        PerformAddOnPostUpdate();
    }
}

void TileView::OnSolved(Tile* causer) {
    if (onSolvedIsActive_) return;
    onSolvedIsActive_ = true;
    // Kept beside the flag so that OnEnable can build the routine again with the same causer.
    pendingSolveCauser_ = causer;
    if (HiddenNow()) return;
    StartDeferred(OnSolvedCo(causer), "OnSolved", pendingSolve_);
}

Engine::Routine TileView::OnSolvedCo(Tile* causer) {
    co_await Engine::NextFrame{};
    onSolvedIsActive_ = false;
    pendingSolveCauser_ = nullptr;
    // The payment needs the add-on view still attached, so it comes before PerformSolved can start
    // the tile's removal.
    GiveMovesBonusOnSolve(false);
    PerformSolved(causer);
}

void TileView::OnFellDown() {
    if (triggerUpdateOnFellDown_) return;
    triggerUpdateOnFellDown_ = true;
    LevelView* view = levelView_.Get();
    if (!view || IsViewDestroyed()) return;
    // Owned by the level view, unlike the update and solve routines, so it needs no restart in
    // OnEnable.
    view->StartFinishableCoroutine(TriggerUpdateOnFellDownCo(), "TriggerUpdateOnFellDownCo");
}

Engine::Routine TileView::TriggerUpdateOnFellDownCo() {
    // Runs on the level view: a view destroyed meanwhile is only read through its handle.
    const Engine::Ref<TileView> self(this);
    co_await Engine::NextFrame{};
    // After the wait the members are reached through view rather than this, which may no longer
    // exist.
    if (TileView* view = self.Get()) {
        view->triggerUpdateOnFellDown_ = false;
        view->PerformFallDown();
    }
}

void TileView::PerformFallDown() {
    // The model already holds the new place, so only the target is recalculated. UpdatePosition
    // would jump there and leave the tween nothing to move.
    CalculateTargetPosition();
    Engine::Tween::MoveLocal(GetGameObject(), targetPosition_, FALL_DOWN_DURATION).SetEase(Engine::Ease::InCubic);
}

// --- solving and going --------------------------------------------------------------------

void TileView::GiveMovesBonusOnSolve(bool force) {
    if (!tile_ || !tile_->addOn() || tile_->addOn()->shortClassName() != "MoveAddOn") return;
    // Unless forced, a tile with even 1 solve to go pays nothing yet.
    if (!force && tile_->requiredSolveCount != 0) return;
    auto* moves = Controller::ControllerSingletons::TryInstance<Controller::Tiles::MovesBombTileController>();
    // Without the moves controller the level view's settling pays the move.
    if (!moves || !dynamic_cast<AddOns::MoveAddOnView*>(addOnView_.Get())) return;
    // Started while the model still has the add-on and its view is attached; the removal has to
    // come after.
    moves->SolveMovesIconInTileView(*this, 1);
    // The add-on leaves with its payment, so nothing pays it twice.
    tile_->RemoveAddOn<Model::AddOns::MoveAddOn>();
}

bool TileView::PerformSolvedViaAddOn(Tile* causer) {
    const std::string tileText = tile_ ? tile_->ToString() : std::string("(no tile)");
    if (AddOns::AddOnView* addOn = addOnView_.Get()) {
        Engine::Services::Log().Info(tileText + " checking PerformSolvedViaAddOn " + addOn->ToString());
        // True means the add-on's view has dealt with the solve, and PerformBaseSolved then skips
        // the tile's own effect and removal.
        if (addOn->PerformSolved(causer)) {
            Engine::Services::Log().Info(tileText + " ok PerformSolvedViaAddOn " + addOn->ToString());
            return true;
        }
    }
    Engine::Services::Log().Info(tileText + " PerformSolved");
    return false;
}

void TileView::PerformSolved(Tile* causer) { PerformBaseSolved(causer); }

void TileView::PerformBaseSolved(Tile* causer) {
    if (PerformSolvedViaAddOn(causer)) return;
    PerformBaseSolvedPresentation();
}

void TileView::PerformBaseSolvedPresentation() {
    if (!tile_) return;
    // Solved and removed are tested apart: a tile that is solved but not removed plays its effect
    // and stays.
    if (tile_->solved()) PlayEffect(solveAnimation, SOLVE_ANIMATION_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    if (tile_->removed()) {
        PlayAnimationClip("StandardTileSelectSolve");
        // The delay leaves time for the clip to be seen, since Destroy removes the visible
        // children at once.
        Invoke("Destroy", [this] { Destroy(); }, SOLVE_DESTROY_DELAY);
    }
}

Engine::GameObject* TileView::PlayEffect(const std::string& name, float duration, const std::string& sortingLayerName) {
    // An empty name means no effect is configured and passes silently, while a name without a
    // template is logged.
    if (name.empty()) return nullptr;
    if (!Engine::ObjectTemplates::Has(std::string(ANIMATIONS_PATH) + name)) {
        Engine::Services::Log().Warning("No effect template " + name + " for " + GetGameObject().Name());
        return nullptr;
    }
    return PlayAnimation(name, duration, sortingLayerName);
}

Engine::GameObject* TileView::PlayEffectOn(Engine::GameObject& parent, const std::string& name, Engine::Vector3 localPosition,
                                           float duration, const std::string& sortingLayerName) {
    const std::string path = std::string(ANIMATIONS_PATH) + name;
    if (name.empty() || !Engine::ObjectTemplates::Has(path)) return nullptr;
    Engine::GameObject& clone = Engine::ObjectTemplates::Instantiate(path, &parent, false);
    clone.SetName(name + "Animation");
    // Place and sorting layer are set before the clone is activated, so it does not show at the
    // wrong spot first.
    clone.GetTransform().SetLocalPosition(localPosition);
    Shared::View::SortingLayers::Set(clone, sortingLayerName);
    clone.SetActive(true);
    // With a duration of 0 or less the clone stays until something else destroys it.
    if (duration > 0) Engine::Destroy(&clone, duration);
    return &clone;
}

// --- add-on views -------------------------------------------------------------------------

AddOns::AddOnView* TileView::addOnView() const { return addOnView_.Get(); }

void TileView::InitializeAddOn() {
    if (!tile_ || !tile_->addOn()) return;
    const std::string className = tile_->addOn()->shortClassName();
    if (AddOns::AddOnView* attached = addOnView_.Get()) {
        Engine::Services::Log().Info(GetGameObject().Name() + " already has an add-on: " + attached->TypeName() +
                                     ". Force adding " + className);
        // The old view goes first, so the tile does not hold two even when the new add-on has the
        // same class.
        attached->Detach();
        addOnView_.Reset();
    }
    auto* assets = GameAssetsManager::instance();
    // Templates are found by class name: "MoveAddOn" leads to "AddOns/MoveAddOn".
    const std::string path = ADD_ONS_TEMPLATE_PREFIX + className;
    // A missing template, or one without a view, is logged once per path; the tile is drawn
    // without its add-on view.
    static std::set<std::string> logged;
    Engine::GameObject* found = assets ? assets->GetGameObject(path) : nullptr;
    if (!found) {
        // insert reports true only for a path not yet in the set. The set is static, so all tiles
        // share it.
        if (logged.insert(path).second) Engine::Services::Log().Warning("No add-on view template " + path);
        return;
    }
    Engine::GameObject* clone = assets->InstantiateGameObject(path, &GetGameObject());
    auto* view = clone ? clone->GetComponent<AddOns::AddOnView>() : nullptr;
    if (!view) {
        if (logged.insert(path).second) Engine::Services::Log().Warning("The template " + path + " has no AddOnView");
        // A clone without an add-on view would otherwise stay behind as a child that nothing
        // refers to.
        if (clone) Engine::Destroy(clone);
        return;
    }
    clone->SetName("AddOn");
    // Stored before Initialize, so code reached from there already finds it through addOnView().
    addOnView_ = view;
    view->Initialize(this);
}

void TileView::RemoveAddOnIfRequired() {
    AddOns::AddOnView* attached = addOnView_.Get();
    // Also detaches when there is no tile at all, which is why the log line below checks tile_.
    if (!attached || (tile_ && tile_->addOn())) return;
    Engine::Services::Log().Info((tile_ ? tile_->ToString() : std::string()) + " detaching " + attached->TypeName());
    attached->Detach();
    addOnView_.Reset();
}

void TileView::PerformAddOnPostUpdate() {
    if (AddOns::AddOnView* attached = addOnView_.Get(); attached && tile_ && tile_->addOn()) attached->PerformUpdate();
}

void TileView::UpdateAddOnView() {
    // Does nothing while the tile still has an add-on; the second call then replaces the view,
    // even for an unchanged class.
    RemoveAddOnIfRequired();
    InitializeAddOn();
}

void TileView::Destroy() {
    if (destroyed_) return;
    if (auto* view = levelView_.Get()) view->tileViews().Forget(*this);
    // "A" becomes "A_solving", so the object no longer carries the tile's name while it waits to
    // be destroyed.
    GetGameObject().SetName(GetGameObject().Name() + "_solving");
    destroyed_ = true;
    UnsubscribeEvents();
    DestroyVisibleChildren();
    Engine::Destroy(&GetGameObject(), DESTROY_DELAY);
}

void TileView::DestroyVisibleChildren() {
    DestroyChild(tileSetChild_);
    DestroyChild(iconChild_);
    // These renderers sit on the two children just destroyed, and the update code skips a renderer
    // whose handle is empty.
    tileSetSpriteRenderer_.Reset();
    iconSpriteRenderer_.Reset();
    if (AddOns::AddOnView* attached = addOnView_.Get()) attached->DestroyVisibleChildren();
}

void TileView::DestroyChild(Engine::Ref<Engine::GameObject>& child) {
    if (Engine::GameObject* object = child.Get()) Engine::Destroy(object);
    // The caller's own handle is emptied, so a repeated call finds nothing to destroy.
    child.Reset();
}

// --- taps ---------------------------------------------------------------------------------

void TileView::OnTouch() {
    if (LevelView* view = levelView_.Get()) view->touchInput().Tap(*this);
}

void TileView::ShowTapAnswer(Model::Levels::TapAnswer answer) {
    if (answer == Model::Levels::TapAnswer::Flipped) {
        // If the tap also solved the tile, the solve reaction animates it and the selection clip
        // is left out.
        if (tile_ && !tile_->solved()) PlaySelectAnimation();
        return;
    }
    // Answers other than these two show nothing on the tile.
    if (answer != Model::Levels::TapAnswer::TileBlocked) return;
    CrossFadeAnimationClip(selectBlockedAnimationClipName, SELECT_CROSS_FADE);
    const std::string hint = GetBlockedHint();
    if (!hint.empty())
        if (auto* infoHint = Main::View::InfoHintView::instance()) infoHint->Show(GetGameObject(), hint);
}

std::string TileView::GetBlockedHint() const {
    // A tile that is not fully visible gets the blocked clip but no text, as this hint speaks only
    // of its left and right sides.
    if (!tile_ || !tile_->isFullyVisible()) return {};
    return Shared::Model::Localizations::L10n::GetString("Not accessible from left or right!");
}

void TileView::PlaySelectAnimation() { CrossFadeAnimationClip(selectAnimationClipName, SELECT_CROSS_FADE); }

std::string TileView::ToString() const {
    return TypeName() + ": " + (tile_ ? tile_->ToString() : std::string("(no tile)"));
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
