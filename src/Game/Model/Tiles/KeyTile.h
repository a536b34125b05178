#pragma once
// An icon tile that carries a key; solving it sends the key to the nearest lock.
#include "Game/Model/Tiles/IconTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class KeyTile : public IconTile {
public:
    bool keyRemoved = false;

    bool hasKey() const { return !keyRemoved && hasRemainingLockTiles; }
    void RemoveKey() { keyRemoved = true; }
    bool canBeConvertedToStandardTile() const override { return keyRemoved || !hasRemainingLockTiles; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
