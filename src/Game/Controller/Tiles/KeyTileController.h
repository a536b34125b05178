#pragma once
// Sends a solved key tile's key to the closest lock that can still take one: the key flies
// in an arc, swelling on the way, and the lock counts down when it lands. A key tile's key is
// sent at most once, however many ways the tile is solved (a bomb that leaves it fogged on
// the board, then its pair).
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class LockTile;
class Tile;
}

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {

class KeyTileController final : public BaseController {
public:
    static constexpr float ARC_HEIGHT = 200;
    static constexpr float BASE_DURATION = 0.6f;
    static constexpr float DURATION_PER_UNIT = 0.0006f;
    static constexpr float PEAK_SCALE = 2.5f;

    void Solve(Model::Tiles::Tile& keyTile);
    // A flight over that distance lasts this long.
    static float FlightDuration(float distance) { return BASE_DURATION + DURATION_PER_UNIT * distance; }

    // A copy of the key a key tile's view holds, put on the level view where it stands and
    // hidden until it flies; null when the view holds no key.
    static Engine::GameObject* LiftKey(View::Tiles::TileView& keyView, View::LevelView& levelView);
    // Flies a lifted key to a lock that already counts it on its way (a bomb chose the lock as
    // the key left); the lock takes it as it lands. Without a key to fly, the lock takes it at
    // once. The flight is a routine of this controller; the handle ends with it.
    Engine::RoutineHandle FlyKey(Engine::GameObject* liftedKey, Model::Tiles::Tile& keyTile, Model::Tiles::LockTile& lock);

private:
    Engine::Routine SolveCo(Model::Tiles::Tile* keyTile, Engine::Ref<View::Tiles::TileView> keyView,
                            Engine::Ref<View::LevelView> levelView);
    Engine::Routine FlyKeyCo(Engine::Ref<Engine::GameObject> liftedKey, Model::Tiles::Tile* keyTile, Model::Tiles::LockTile* lock);
};

}  // namespace Tavorin::Tessaro::Game::Controller::Tiles
