#pragma once
// The tile sets a level works out from its tiles after every validation: the remaining,
// free, removed, solvable and free pair tiles, the floor tiles and the lock counts. They keep
// the level's tile order.
//
// An update brings the remaining, free and removed tiles up to date from the tiles the
// layers touched (when that is enough: no tile came back, the level's tiles are the same),
// then counts the locks and works the solvable tiles out from the free ones. The dealer's
// simulated play validates after every pair it takes but only looks at the remaining and
// free tiles; while deferred, an update brings only those two up to date and leaves the
// other sets for the end of the deferral, which works them out once if an update left them
// out.
#include <cstddef>
#include <vector>

#include "Game/Model/Levels/TileSet.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
class PairTile;
class FloorTile;
class IconTile;
}  // namespace Tavorin::Tessaro::Game::Model::Tiles

namespace Tavorin::Tessaro::Game::Model::Levels {

class Layer;

class LevelTileSets {
public:
    const std::vector<Tiles::Tile*>& accessibleTiles() const { return accessibleTiles_; }
    const std::vector<Tiles::PairTile*>& accessiblePairTiles() const { return accessiblePairTiles_; }
    const std::vector<Tiles::Tile*>& solvableTiles() const { return solvableTiles_; }
    const std::vector<Tiles::Tile*>& removedTiles() const { return removedTiles_; }
    const std::vector<Tiles::Tile*>& remainingTiles() const { return remainingTiles_; }
    const TileSet<Tiles::FloorTile>& allFloorTiles() const { return allFloorTiles_; }
    int remainingLockTilesCount() const { return remainingLockTilesCount_; }
    int receivingLockTilesCount() const { return receivingLockTilesCount_; }

    // After a validation of the level's tiles: `touched` holds the tiles the layers touched,
    // or is null when a layer was worked out whole. `floorLayer` is the level's first layer,
    // null for a level without layers.
    void Update(const TileSet<>& allTiles, const Layer* floorLayer, const std::vector<Tiles::Tile*>* touched);
    void Defer(bool deferred, const TileSet<>& allTiles, const Layer* floorLayer);

private:
    // Which set a tile is in.
    enum class Membership : unsigned char { Floor, Removed, Remaining, Accessible };
    // What the sets ask of a tile's kind. A tile's class never changes (a replacement is a
    // new tile), so the answers hold until the level's tiles change.
    struct Kind {
        const Tiles::IconTile* icon = nullptr;
        bool floor = false;
        bool lock = false;
        bool pair = false;
        bool blocking = false;
    };

    void ComputeAll(const TileSet<>& allTiles, const Layer* floorLayer);
    void UpdateKinds(const TileSet<>& allTiles);
    void CountLockTiles(const TileSet<>& allTiles);
    void ComputeAccessibleAndRemovedTiles(const TileSet<>& allTiles);
    // Brings the remaining and free tiles up to date from the touched tiles; false when that
    // is not enough and the sets must be worked out in full.
    bool UpdateRemainingAndAccessibleTiles(const TileSet<>& allTiles, const std::vector<Tiles::Tile*>& touched);
    static void EraseMember(std::size_t index, std::vector<Tiles::Tile*>& members, std::vector<std::size_t>& indices);
    static void InsertMember(std::size_t index, Tiles::Tile* tile, std::vector<Tiles::Tile*>& members,
                             std::vector<std::size_t>& indices);
    void ComputeSolvableTiles();
    void ComputeFloorTiles(const Layer* floorLayer);
    bool FloorTilesStale(const Layer* floorLayer) const;

    std::vector<Tiles::Tile*> accessibleTiles_;
    std::vector<Tiles::PairTile*> accessiblePairTiles_;
    std::vector<Tiles::Tile*> solvableTiles_;
    std::vector<Tiles::Tile*> removedTiles_;
    std::vector<Tiles::Tile*> remainingTiles_;
    TileSet<Tiles::FloorTile> allFloorTiles_;
    int remainingLockTilesCount_ = 0;
    int receivingLockTilesCount_ = 0;

    bool deferred_ = false;
    bool stale_ = false;
    // The version of the level's tiles the remaining and free tiles were last worked out for.
    static constexpr std::size_t NO_VERSION = static_cast<std::size_t>(-1);
    std::size_t tileSetsVersion_ = NO_VERSION;
    // Which set each of the level's tiles (by its place among them) was in when the sets were
    // last worked out or brought up to date, where each tile stands among them, and the
    // places of the remaining, the free and the removed tiles.
    std::vector<Membership> membership_;
    std::vector<std::size_t> remainingIndices_, accessibleIndices_, removedIndices_;
    // The kind of each of the level's tiles, by its place among them, and the version of the
    // level's tiles it was worked out for.
    std::vector<Kind> kinds_;
    std::vector<std::size_t> lockIndices_;
    std::size_t kindsVersion_ = NO_VERSION;
    // Scratch of ComputeSolvableTiles: a flag per free tile, the free tiles the icon rule
    // leaves out, and how many free icon tiles show each icon.
    std::vector<char> solvable_;
    std::vector<std::size_t> outsideIconRule_;
    // The floor layer's tiles version the floor tiles were last collected for.
    std::size_t floorTilesVersion_ = NO_VERSION;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
