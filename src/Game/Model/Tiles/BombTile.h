#pragma once
// Base of the bombs that boosters and power-ups throw. A bomb is never on the board: it is
// made for the current level, builds a target for every place it could land, rates them,
// and while one target is shown fills the places its area lacks with ghost tiles.
//
// Each kind names itself after its booster ("<BoosterName>BombTile") and changes the shape
// it hits, which tiles it can hit and which tiles it may be aimed at.
#include <optional>
#include <string>
#include <vector>

#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Tiles/BombArea.h"
#include "Game/Model/Tiles/BombTarget.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class BombExplosion;

// An offset in tiles from a target tile to an anchor that is tried for it.
struct BombOffset {
    float x = 0;
    float y = 0;
};

class BombTile : public Tile {
public:
    static const std::vector<BombOffset> AFFECTING_POSITIONS;
    // Counts ghost tiles made in the process, so their names never repeat.
    static int ghostIndex;

    // A bomb never pairs.
    bool WillSolve(const Tile& tile) const override;

    // The explosion counts as a spawned booster bomb and is followed by the next booster pair.
    virtual bool spawnBoosters() const { return true; }
    virtual const std::vector<BombOffset>& affectingPositions() const { return AFFECTING_POSITIONS; }
    // The tiles targets are built for: the free tiles this bomb can hit.
    virtual std::vector<Tile*> bombTargetTiles() const;
    virtual bool IsAffectedTile(int anchorX, int anchorY, const Tile& tile) const;
    virtual void CreateGhostTiles(BombTarget& bombTarget);

    Boosters::BoosterName boosterName() const;
    BombTarget GetTarget(int tileX, int tileY, int anchorX, int anchorY);
    // Every target worth offering: each target tile with each anchor offset, in that order,
    // kept when it hits something.
    std::vector<BombTarget> GetBombTargets();
    // The best of `targets`: per target tile the best rated, then the best of those; the
    // earliest wins every tie. Empty when there is none.
    static std::optional<BombTarget> GetBestTarget(const std::vector<BombTarget>& targets);

    // The `count` tiles nearest to the anchor, higher layers first at equal distance; ties
    // are drawn by a generator seeded from the anchor, so equal inputs give equal choices.
    std::vector<Tile*> GetClosestTiles(int anchorX, int anchorY, const std::vector<Tile*>& tiles, int count) const;
    Tile* GetClosestTile(int anchorX, int anchorY, const std::vector<Tile*>& tiles) const;
    Tile* AddGhostTileAt(int x, int y);
    // Takes the target's ghosts off the board again. Anything that changes the board (an
    // explosion, a fall, new tiles) must run after this, since a ghost holds its cells.
    void RemoveGhostTiles(BombTarget& bombTarget);
    // Every tile shown while the target was aimed at leaves the board. Base: the ghosts.
    virtual void RemovePlaceholderTiles(BombTarget& bombTarget) { RemoveGhostTiles(bombTarget); }

    // The kind's hits on the explosion's target (BombExplosion::Run calls it). Base: the
    // line and magnet blast, which throws its tiles off the board and handles in place the
    // tiles that cannot simply go.
    virtual void Explode(BombExplosion& explosion);

protected:
    virtual BombArea GetArea() const;
    // One tile of the blast that is not thrown: a multi-hit tile, an infected tile or a lock
    // takes a hit, a floor tile is unblocked, a fogged tile only loses its fog. A key tile
    // sends its key and is then thrown unless fog covers it. True when the tile stays.
    bool PerformSpecialExplode(BombExplosion& explosion, Tile& tile);
    virtual void InitializeBombTarget(BombTarget& bombTarget);
    virtual bool ValidGhostTilePosition(const BombTarget& /*bombTarget*/, int /*x*/, int /*y*/) const { return true; }

    // Whether the tile counts as special in the rating (second-tier floor, viral spawn, lock).
    static bool IsSpecialTile(const Tile& tile);
    // The rating: hits first, then special tiles, closeness to the target tile, height.
    static long long Rating(int hitsCount, int specialCount, int distanceSum, int layerSum);
    // Is the tile on the board and not removed, solved or covered by anything above?
    static bool IsOpenTile(const Tile& tile);

private:
    void AddTileAtPosition(std::vector<Tile*>& candidates, int anchorX, int anchorY, int x, int y) const;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
