#pragma once
// Base of every bomb kind's controller, found by the bomb tile's class name
// ("HammerBombTile" -> HammerBombTileController). It shows which tiles a target would hit
// while the player aims, turns a throw into an explosion queued behind the board's other
// finishable work, and gives every kind one way to end its bomb.
//
// A kind writes only OnExplodeCo. It holds its input block as a View::InputBlock local, so a
// routine that throws or is stopped never leaves the board blocked, and runs BombFinishedCo
// once near its end. Should the routine end without doing so (it threw, or forgot), the bomb
// is ended for it and the failure logged: a bomb can never leave the level in bomb mode.
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/BaseController.h"
#include "Game/Model/Tiles/BombTarget.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class BombExplosion;
class BombTile;
class Tile;
}

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class BombTileController : public BaseController {
public:
    using BombTarget = Model::Tiles::BombTarget;
    using TileView = View::Tiles::TileView;

    static constexpr const char* AFFECTED_STATE = "StandardTileAffected";
    static constexpr const char* IDLE_STATE = "StandardTileIdle";
    static constexpr float MAX_AFFECTED_DELAY = 0.15f;
    static constexpr float STATE_CROSS_FADE = 0.05f;
    static constexpr float UNHIGHLIGHT_DURATION = 0.4f;

    // The controller of the bomb's kind; a kind without one of its own gets the instant
    // explosion (InstantBombTileController). Null only when the scene has neither.
    static BombTileController* ForBomb(const Model::Tiles::BombTile& bombTile);

    // Called by the bomb's view as it lands: queues the explosion in the level view's
    // finishable queue, so it runs after the work queued before it and the finish check waits.
    void OnExplode(const BombTarget& bombTarget);

    // Both complete in their first step. Highlighting throws "affectedTileView is null for "
    // before touching anything when a hit tile has no view; it makes the target's ghost tiles
    // (stored in the target) and their views. Unhighlighting skips tiles removed meanwhile
    // and takes the ghosts off the board with their views.
    virtual Engine::Routine HighlightAffectedTilesCo(BombTarget& bombTarget);
    virtual void HighlightAffectedTileView(const BombTarget& bombTarget, TileView& affectedTileView);
    virtual Engine::Routine UnhighlightAffectedTilesCo(BombTarget& bombTarget);
    virtual void UnhighlightAffectedTileView(const BombTarget& bombTarget, TileView& tileView);
    // Whether the target shows as highlighted: every hit tile still on the board has an
    // activated view. A routine that throws ends alone and its caller goes on, so the bomb
    // controller asks this after each highlight. Kinds with a look of their own answer for it.
    virtual bool IsHighlighted(const BombTarget& bombTarget) const;

protected:
    // The kind's explosion; the target is the one thrown at, the bomb's level the board.
    virtual Engine::Routine OnExplodeCo(BombTarget bombTarget) = 0;
    // Ends the bomb in process (BombController::BombFinishedCo); run once per explosion.
    Engine::Routine BombFinishedCo();
    // The level view, or null once the level screen has gone.
    static View::LevelView* levelView();
    // The explosion as the model plays it (BombExplosion::Run, as headless play does), with
    // the board's views following at once; then the bomb ends, and a booster tile the bomb
    // took asks for that booster's bomb. Input is blocked throughout.
    Engine::Routine ExplodeThroughModelCo(BombTarget bombTarget) { return ExplodeCo(std::move(bombTarget), false); }
    // The same, but the single tiles the bomb leaves come in by activator: one flies from each
    // tile the bomb took, and its single tile is put in place as it lands. Without the
    // single-tile controller in the scene they are put in place at once.
    Engine::Routine ExplodeWithSingleTileFlightsCo(BombTarget bombTarget) { return ExplodeCo(std::move(bombTarget), true); }
    // How the board's views follow the played explosion, in the frame the model played it and
    // after the activators have left their tiles. Without one (ShowBoard) the views of the
    // tiles that went are destroyed and the new tiles get theirs. A look that runs on (a
    // routine of the kind's controller, or none) plays beside the activators, and the bomb
    // ends only once both have ended.
    using BoardPresenter = std::function<Engine::RoutineHandle(Model::Tiles::BombExplosion&, View::LevelView&)>;
    Engine::Routine ExplodeWithSingleTileFlightsCo(BombTarget bombTarget, BoardPresenter present) {
        return ExplodeCo(std::move(bombTarget), true, std::move(present));
    }
    static void ShowBoard(Model::Tiles::BombExplosion& explosion, View::LevelView& view);
    // Where the target's anchor stands under the level view: the view at the anchor cell, or,
    // when none stands there, where a tile on that cell would (on the anchor tile's layer, or
    // else the first hit tile's). The resting position is where that view comes to rest, not
    // where it is while it still sways from the aiming.
    static Engine::Vector3 AnchorPosition(View::LevelView& view, const BombTarget& bombTarget);
    static Engine::Vector3 AnchorRestingPosition(View::LevelView& view, const BombTarget& bombTarget);
    // Throws "Not 1 affected tile but <n>" for a single-tile bomb's target with another count.
    static void RequireOneAffectedTile(const BombTarget& bombTarget);

    // The keys of the target's key tiles, lifted off their views before the explosion: a key
    // tile left standing turns standard once its key has gone, and its view goes with it.
    // Keys not taken for a flight are destroyed with the list, also when the explosion throws.
    class LiftedKeys {
    public:
        LiftedKeys() = default;
        LiftedKeys(const LiftedKeys&) = delete;
        LiftedKeys& operator=(const LiftedKeys&) = delete;
        ~LiftedKeys() { DestroyLeft(); }
        void Lift(const BombTarget& bombTarget, View::LevelView& view);
        // The key lifted off that tile, now the caller's; null when none was.
        Engine::GameObject* Take(const Model::Tiles::Tile& keyTile);
        void DestroyLeft();

    private:
        std::vector<std::pair<const Model::Tiles::Tile*, Engine::Ref<Engine::GameObject>>> keys_;
    };

private:
    static const TileView* AnchorView(const View::LevelView& view, const BombTarget& bombTarget);
    static Engine::Vector3 CalculatedAnchorPosition(View::LevelView& view, const BombTarget& bombTarget);
    Engine::Routine ExplodeCo(BombTarget bombTarget, bool flySingleTiles, BoardPresenter present = {});
    // Runs the kind's explosion and ends the bomb for it when it did not.
    Engine::Routine ExplodeAndEnsureFinishedCo(BombTarget bombTarget, int bombSerial);
    Engine::Routine ActivateAnimationClipOnAffectedTileViewCo(Engine::Ref<TileView> affectedTileView,
                                                              std::string animationClipName, float delay);

    // The highlight's delays are looks only: they never draw from the shared generator, so a
    // board plays the same with or without a screen.
    std::mt19937 presentationRandom_{0xB0A1Cu};
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
