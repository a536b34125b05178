#pragma once
// Hides its tile's icon until the tile is free.
#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Levels/LevelEnums.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

class FogAddOn final : public AddOn {
public:
    explicit FogAddOn(Tiles::Tile& tile) : AddOn(tile) { EnsureCompatible(); }
    // Lifts the fog once the tile is free after a move.
    void OnMove(Levels::MoveReason moveReason);

protected:
    // Accepts: BoosterTile, SingleTile, StandardTile, KeyTile.
    bool IsCompatibleWith(const Tiles::Tile& tile) const override;
};

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
