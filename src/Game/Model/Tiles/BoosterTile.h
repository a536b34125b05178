#pragma once
// A pair tile of a booster's kind: solving a pair of them arms the booster's bomb. Two
// booster tiles pair only when they are of exactly the same class.
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Tiles/PairTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class BoosterTile : public PairTile {
public:
    bool WillSolve(const Tile& tile) const override { return typeid(tile) == typeid(*this); }
    // The class name without "BoosterTile" ("Horizontal2BoosterTile" -> Horizontal2).
    Boosters::BoosterName boosterName() const;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
