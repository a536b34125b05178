#pragma once
// Draws one tile of the running level: its face (the tile-set sprite for its display state)
// and its icon. It mirrors the tile one frame after the model reports a change, plays the
// solve and fall-down presentations, and shows what a tap did: a selection or a wobble. Each
// view is a child of the level view named like its tile; the level view keeps the map from
// tile to view (LevelTileViews) through which it is found.
//
// The three reactions to the tile's events are deferred to the next frame and guarded, so
// any number of events of one kind in a frame give one reaction.
#include <functional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/Model/Levels/PlayerTap.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::View::AddOns {
class AddOnView;
}

namespace Tavorin::Tessaro::Game::View::Tiles {

class TileView : public Shared::View::BaseView {
public:
    using Tile = Model::Tiles::Tile;

    static constexpr float SOLVE_DESTROY_DELAY = 0.2f;
    static constexpr float DESTROY_DELAY = 5.0f;
    static constexpr float FALL_DOWN_DURATION = 0.5f;
    static constexpr float SELECT_CROSS_FADE = 0.05f;
    // The face sprite for the display state and the tile's icon.
    struct Parts {
        static constexpr const char* TILE_SET = "tileSet_0";
        static constexpr const char* ICON = "icons01_0";
    };

    // Template settings. Effects are named animation templates (BaseView::ANIMATIONS_PATH).
    std::string solveAnimation;
    std::string selectAnimationClipName = "StandardTileSelect";
    std::string selectBlockedAnimationClipName = "StandardTileSelectBlocked";
    std::string accessibleTileSprite;
    std::string blockedTileSprite;
    std::string selectedTileSprite;
    std::string activatedTileSprite;
    std::string activatedBlockedTileSprite;
    // The area that takes taps, in the view's units, centred on the view (see LevelView).
    Engine::RectF touchableRect{0, 0, 96, 116};

    // Dimmed as blocked; recomputed on every update while updateShowAsBlockedOnUpdate.
    bool showAsBlocked = false;
    bool updateShowAsBlockedOnUpdate = true;
    // Deferred updates run only while set.
    bool performUpdate = true;

    // Raised instead of the tap's own handling while anyone listens.
    Engine::Event<TileView&> OnClickIntercepted;

    TileView() = default;
    // A clone copies the template's settings; it wakes and finds its own children.
    TileView(const TileView& other);
    TileView& operator=(const TileView&) = delete;

    // The view of the level view's child of that name, or null.
    static TileView* FindByName(const std::string& name);
    // The view standing for the tile on the level view's board, or null.
    static TileView* FindByTile(const Tile& tile);
    // The typed lookups log a view of another kind and give null for it.
    template <typename T>
    static T* FindByName(const std::string& name) {
        TileView* view = FindByName(name);
        auto* typed = dynamic_cast<T*>(view);
        if (view && !typed) LogTypedMiss(*view, Engine::ShortTypeName(typeid(T)));
        return typed;
    }
    template <typename T>
    static T* FindByTile(const Tile& tile) {
        TileView* view = FindByTile(tile);
        auto* typed = dynamic_cast<T*>(view);
        if (view && !typed) LogTypedMiss(*view, Engine::ShortTypeName(typeid(T)));
        return typed;
    }

    // The local position of a cell on a layer under the level view's geometry, offset and
    // layer offset; each layer lies 9 units left of and 10 above the one below.
    static Engine::Vector3 CalculatePosition(const LevelView& levelView, int x, int y, int layerIndex);

    virtual void Initialize(LevelView& levelView, Tile& tile);
    void CalculateTargetPosition();
    void UpdatePosition();
    Engine::Vector3 targetPosition() const { return targetPosition_; }
    void SetTargetPosition(Engine::Vector3 position) { targetPosition_ = position; }

    void Activate();
    void Deactivate();
    bool activated() const { return activated_; }

    virtual void PerformUpdate();
    // White in every kind: the tint of a free tile's icon.
    virtual Engine::Color GetAccessibleMaterialColor() const { return Engine::Color{}; }
    virtual void PerformSolved(Tile* causer);
    // Hands a solved tile's moves icon to the moves controller once (force: whatever solves
    // the tile still needs).
    virtual void GiveMovesBonusOnSolve(bool force);
    // True when the add-on view took over the solve presentation.
    bool PerformSolvedViaAddOn(Tile* causer);
    void PerformFallDown();

    // --- add-on views ----------------------------------------------------------------------
    // Attaches the view of the tile's add-on from "AddOns/<class>"; a missing template or
    // one without an AddOnView is logged once and the tile is drawn without it.
    void InitializeAddOn();
    void RemoveAddOnIfRequired();
    void PerformAddOnPostUpdate();
    virtual void UpdateAddOnView();
    AddOns::AddOnView* addOnView() const;
    // The five state sprites back as they stood after waking (add-on views detaching).
    void ResetOriginalTileSprites();
    // Renamed so lookups no longer find it, unsubscribed, its visible parts removed at once
    // and its object 5 s later.
    virtual void Destroy();
    virtual void DestroyVisibleChildren();
    // A tap that reached this view (the topmost under the finger): the level view's touch
    // handling takes it from here (LevelTouchInput::Tap).
    void OnTouch();
    // What the player's tap did: a flip plays the select animation (unless the tile was solved
    // with it), a tap on a tile that is not free wobbles and shows the blocked hint.
    void ShowTapAnswer(Model::Levels::TapAnswer answer);
    // The view no longer follows its tile (a frozen view the reshuffle animates away).
    void UnsubscribeEvents();
    virtual std::string GetBlockedHint() const;
    virtual void PlaySelectAnimation();
    virtual std::string GetIconSprite() const;

    Tile* tile() const { return tile_; }
    LevelView* levelView() const;
    bool destroyed() const { return destroyed_; }
    Engine::GameObject* iconChild() const { return iconChild_.Get(); }
    Engine::GameObject* tileSetChild() const { return tileSetChild_.Get(); }
    Engine::SpriteRenderer* tileSetSpriteRenderer() const { return tileSetSpriteRenderer_.Get(); }
    const std::string& originalTileSprite() const { return originalTileSprite_; }
    const std::string& originalAccessibleTileSprite() const { return originals_[0]; }
    const std::string& originalBlockedTileSprite() const { return originals_[1]; }

    // Plays the named effect on this view; none, or a missing template, plays nothing (logged).
    Engine::GameObject* PlayEffect(const std::string& name, float duration, const std::string& sortingLayerName);
    // The same under another object (the level view) at a local position, so it outlives the view.
    static Engine::GameObject* PlayEffectOn(Engine::GameObject& parent, const std::string& name, Engine::Vector3 localPosition,
                                            float duration, const std::string& sortingLayerName);

    std::string ToString() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The icon's sprite renderer, or null.
    Engine::SpriteRenderer* iconSpriteRenderer() const { return iconSpriteRenderer_.Get(); }
    // The base presentation: the add-on's, else the solve effect and the fade of a removed tile.
    void PerformBaseSolved(Tile* causer);
    // The base presentation without asking the add-on view (already asked for this solve).
    void PerformBaseSolvedPresentation();
    // Only the tile, for kinds that need it before Initialize's first update.
    void StoreTile(Tile& tile) { tile_ = &tile; }
    // Destroys a child and forgets it.
    static void DestroyChild(Engine::Ref<Engine::GameObject>& child);

    // The tile's events; each only sets a guard and defers its work to the next frame.
    void OnUpdated();
    virtual void OnSolved(Tile* causer);
    void OnFellDown();

private:
    Engine::Routine TriggerUpdateOnUpdatedCo();
    Engine::Routine OnSolvedCo(Tile* causer);
    Engine::Routine TriggerUpdateOnFellDownCo();
    static void LogTypedMiss(const TileView& view, const std::string& wanted);
    // Starts a deferred routine; a view that can no longer run one drops the event.
    bool StartDeferred(Engine::Routine routine, const char* what, Engine::RoutineHandle& handle);
    // Not shown yet or for now, but not gone: its deferred reactions wait for OnEnable.
    bool HiddenNow() const;

    Tile* tile_ = nullptr;
    Engine::Ref<LevelView> levelView_;
    Engine::Vector3 targetPosition_;
    bool activated_ = false;
    bool triggerUpdateOnUpdated_ = false;
    bool onSolvedIsActive_ = false;
    Tile* pendingSolveCauser_ = nullptr;
    Engine::RoutineHandle pendingUpdate_, pendingSolve_;
    bool triggerUpdateOnFellDown_ = false;
    bool destroyed_ = false;
    std::string originalTileSprite_;
    std::string originals_[5];
    std::string originalIconSpriteName_;
    Engine::Ref<Engine::GameObject> iconChild_;
    Engine::Ref<Engine::GameObject> tileSetChild_;
    Engine::Ref<Engine::SpriteRenderer> tileSetSpriteRenderer_;
    Engine::Ref<Engine::SpriteRenderer> iconSpriteRenderer_;
    Engine::Ref<AddOns::AddOnView> addOnView_;
    Engine::Subscription onUpdated_, onSolved_, onFellDown_;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
