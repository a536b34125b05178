#pragma once
// Draws one tile of the running level: its face (the tile-set sprite for its display state)
// and its icon. It mirrors the tile one frame after the model reports a change, plays the
// solve and fall-down presentations, and turns a tap into a selection or a wobble. Each view
// is a child of the level view named like its tile, so it is found by the tile's name.
//
// The three reactions to the tile's events are deferred to the next frame and guarded, so
// any number of events of one kind in a frame give one reaction.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/ImageGeometry.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::View::Tiles {

class TileView : public Shared::View::BaseView {
public:
    using Tile = Model::Tiles::Tile;

    static constexpr float SOLVE_DESTROY_DELAY = 0.2f;
    static constexpr float DESTROY_DELAY = 5.0f;
    static constexpr float FALL_DOWN_DURATION = 0.5f;
    static constexpr float SELECT_CROSS_FADE = 0.05f;

    // Template settings.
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

    TileView() = default;
    // A clone copies the template's settings; it wakes and finds its own children.
    TileView(const TileView& other);
    TileView& operator=(const TileView&) = delete;

    // The view of the level view's child of that name, or of the tile, or null.
    static TileView* FindByName(const std::string& name);
    static TileView* FindByTile(const Tile& tile);
    template <typename T>
    static T* FindByTile(const Tile& tile) {
        return dynamic_cast<T*>(FindByTile(tile));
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
    virtual void PerformSolved(Tile* causer);
    void PerformFallDown();
    // Renamed so lookups no longer find it, unsubscribed, its visible parts removed at once
    // and its object 5 s later.
    virtual void Destroy();
    virtual void DestroyVisibleChildren();
    // A tap that reached this view (the topmost under the finger).
    void OnTouch();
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

    std::string ToString() const;

protected:
    void Awake() override;
    void OnDestroy() override;

    // The tile's events; each only sets a guard and defers its work to the next frame.
    void OnUpdated();
    virtual void OnSolved(Tile* causer);
    void OnFellDown();

private:
    Engine::Routine TriggerUpdateOnUpdatedCo();
    Engine::Routine OnSolvedCo(Tile* causer);
    Engine::Routine TriggerUpdateOnFellDownCo();
    void UnsubscribeEvents();
    // Starts a deferred routine; a view that can no longer run one drops the event.
    bool StartDeferred(Engine::Routine routine, const char* what);

    Tile* tile_ = nullptr;
    Engine::Ref<LevelView> levelView_;
    Engine::Vector3 targetPosition_;
    bool activated_ = false;
    bool triggerUpdateOnUpdated_ = false;
    bool onSolvedIsActive_ = false;
    bool triggerUpdateOnFellDown_ = false;
    bool destroyed_ = false;
    std::string originalTileSprite_;
    std::string originalIconSpriteName_;
    Engine::Ref<Engine::GameObject> iconChild_;
    Engine::Ref<Engine::GameObject> tileSetChild_;
    Engine::Ref<Engine::SpriteRenderer> tileSetSpriteRenderer_;
    Engine::Ref<Engine::SpriteRenderer> iconSpriteRenderer_;
    Engine::Subscription onUpdated_, onSolved_, onFellDown_;
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
