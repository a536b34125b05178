#pragma once
// How many hits a breaker sends to floor tiles, to blockers (multi and ice tiles) and to
// other tiles.

namespace Tavorin::Tessaro::Game::Model::Tiles {

struct BreakerBombSettings {
    int maxFloorTiles = 0;
    int maxBlockerTiles = 0;
    int maxOtherTiles = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
