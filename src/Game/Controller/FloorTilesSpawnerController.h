#pragma once
// After every bomb, the floor tiles that are still blocked move to new free places on the
// floor (the model decides where, LevelFloorTilesSpawner::RespawnAll). Each old tile flies as
// a soap bubble to the place of its replacement, shrinking to half size on the way and growing
// back as it lands; the new tile's view holds still meanwhile and shows its tile in full once
// the bubble has landed. An old tile with no new place is only refreshed (or goes, when the
// respawn made it), and a new tile with no old one appears on its own.
//
// Views are looked up as plain tile views: a floor view of another kind, or none at all, skips
// its part of the flight (logged), and the new view takes its tile's updates again on every
// path.
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {
class FloorTile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::Controller {

class FloorTilesSpawnerController final : public BaseController {
public:
    using FloorTile = Model::Tiles::FloorTile;
    using TileView = View::Tiles::TileView;

    static constexpr float FLIGHT_DURATION = 1.5f;
    static constexpr const char* BUBBLE_PREFIX = "Bubble_";
    static constexpr const char* APPEAR_CLIP = "FloorTileAppear";

    // Asks the model for the respawn and shows it; ends in the frame it began when no floor
    // tile moves, otherwise once the flights have landed.
    Engine::Routine RespawnAllCo(Model::Levels::Level& level);

private:
    Engine::Routine AnimateOldToNew(FloorTile* oldFloorTile, FloorTile* newFloorTile, float duration);
    void HideOldFloorTile(FloorTile& oldFloorTile);
    void ShowNewFloorTile(FloorTile& newFloorTile);
    // Refreshes the new tile's view (or makes it) from the tile's state.
    TileView* CreateNewFloorTileView(FloorTile& newFloorTile);
    static void ShowAppearAnimation(TileView& tileView);
};

}  // namespace Tavorin::Tessaro::Game::Controller
