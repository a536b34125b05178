#pragma once
// Drops new tiles onto the places around where it lands, one tile's step in each of the
// eight directions, wherever the board is fully built over. The new tiles come in pairs
// of icons from the level's own deal, so a rain always adds an even number of each icon
// and never leaves a tile without a partner.
#include <utility>
#include <vector>

#include "Game/Model/Tiles/BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Layer;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {

class RainBombTile : public BombTile {
public:
    // The places around the anchor, in tiles, in the order they are filled.
    static inline const std::vector<BombOffset> TILE_POSITIONS = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},
                                                                  {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    static constexpr int TILES_COUNT = 8;
    // Counts rain tiles made in the process, so their names never repeat.
    static int spawnedCount;

    // Up to `count` new tiles around the anchor, an even number of them, after which the
    // level's tiles fall. Standard tiles when the bomb explodes; while the player aims,
    // preview tiles, which are marked removed once they have fallen into place so that
    // they never cover or free a tile of the board.
    std::vector<Tile*> GenerateTiles(int anchorX, int anchorY, int count, bool preview);
    // Every preview tile leaves the level and the board.
    void RemovePreviewTiles();
    // The screen lets the new tiles fall onto the board before they count: out of play while
    // they fall (they cover nothing and pair with nothing), in play again as they land.
    void SetFalling(const std::vector<Tile*>& tiles, bool falling);
    // A place is fully built over when each of its four cells holds a tile in some layer.
    bool CheckPosition(int fineX, int fineY) const;
    bool TileExistedAt(int fineX, int fineY) const;

    void Explode(BombExplosion& explosion) override;
    void RemovePlaceholderTiles(BombTarget& bombTarget) override;

protected:
    // The area is the ring of places around the anchor; the target is rated by how many
    // tiles would drop there and hits no tile of the board.
    BombArea GetArea() const override { return {-1, -1, 3, 3, TILES_COUNT}; }
    void InitializeBombTarget(BombTarget& bombTarget) override;
    // The rain shows its own preview tiles instead of ghosts.
    bool ValidGhostTilePosition(const BombTarget&, int, int) const override { return false; }

private:
    // The places that qualify, in order, trimmed to an even number: an odd tile out would
    // have no partner on the board.
    std::vector<std::pair<int, int>> FreePlaces(int anchorX, int anchorY, int count) const;
    Tile* AddTileAtPosition(Levels::Layer& layer, int fineX, int fineY, bool preview, int iconNumber, int partnerId);
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
