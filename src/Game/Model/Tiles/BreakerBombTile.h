#pragma once
// Sends fireballs across the board from where it lands: first to the nearest blocked floor
// tiles in view, then to blockers (multi tiles that need more than one match, ice tiles with
// a blocked side), then to free plain tiles. A blocker may take several hits; every other
// tile is hit once, and no tile is picked twice.
#include <vector>

#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/BreakerBombSettings.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class BreakerBombTile : public BombTile {
public:
    // Only the entry at index 4 is played.
    static inline const std::vector<BreakerBombSettings> SETTINGS_BY_LEVEL = {
        {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}};

    // The breaker's routine: one fireball per step, each step one hit, in the order of the
    // target's tiles; a tile that takes several hits stands there that many times in a row.
    static std::vector<Tile*> Steps(const BombTarget& bombTarget);
    // One fireball arrives: a multi tile takes one hit, an ice tile loses one block, a floor
    // tile is unblocked, any other tile goes. A tile an earlier hit already took off the
    // board (or turned into another) is passed over.
    void Hit(BombExplosion& explosion, Tile& tile);
    // After the last hit: the bomb itself goes, and the partners of the tiles it took become
    // single tiles.
    void Finish(BombExplosion& explosion);
    // Every step in turn, then Finish.
    void Explode(BombExplosion& explosion) override;

protected:
    // The breaker picks its tiles anywhere on the board; the area is the landing cell and
    // its count the hits one breaker sends, so the bomb flow can tell a full-power target.
    BombArea GetArea() const override;
    void InitializeBombTarget(BombTarget& bombTarget) override;
    // Its hits are not a shape, so no ghosts fill it.
    bool ValidGhostTilePosition(const BombTarget&, int, int) const override { return false; }

private:
    static bool IsBlockerTile(const Tile& tile);
    static int NeededHits(const Tile& blocker);
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
