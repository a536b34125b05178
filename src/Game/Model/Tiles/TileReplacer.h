#pragma once
// A planned replacement of one tile by another, run later in one go.
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class TileReplacer {
public:
    TileReplacer(Tile* existingTile, Tile* newTile) : existingTile(existingTile), newTile(newTile) {}
    Tile* existingTile;
    Tile* newTile;  // adopted by the existing tile's level

    void Replace(bool triggerEvent) {
        newTile->SetLevel(existingTile->level());
        newTile->ReplaceAtPosition(*existingTile, triggerEvent);
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
