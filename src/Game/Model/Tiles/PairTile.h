#pragma once
// A tile the player can match: tapping a free partner of the selected tile solves both.
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class PairTile : public Tile {
public:
    // What the tile pairs by: its class name (booster and viral spawn tiles pair by kind).
    virtual std::string pairId() const { return shortClassName(); }
    void Select() override;
    std::string ToString() const override {
        std::string text = Tile::ToString();
        text += '.';
        text += pairId();
        return text;
    }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
