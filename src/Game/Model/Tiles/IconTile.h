#pragma once
// A pair tile that shows an icon; any two icon tiles with the same icon pair, whatever
// their kind.
#include "Game/Model/Tiles/PairTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class IconTile : public PairTile {
public:
    int iconNumber = -1;  // 0..41 once dealt
    bool fixedIconNumber = false;  // the level file fixed the icon

    std::string pairId() const override { return "IconTile/" + std::to_string(iconNumber); }
    // Whether the level may turn this tile into a plain standard tile now.
    virtual bool canBeConvertedToStandardTile() const { return false; }
    // Final: the level's solvable tiles pair icon tiles by their icon alone (LevelTileSets).
    bool WillSolve(const Tile& tile) const final;
    std::unique_ptr<Tile> CreatePartner(bool reset) const override;
    // Replaces this tile in place by a standard tile of its icon, keeping its add-on.
    void ReplaceWithStandardTile();
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
