#pragma once
// Applies one thrown bomb to its level. Run takes the tiles shown while aiming off the
// board, lets the bomb's kind apply its hits (Explode of each bomb kind), sends the keys the
// bomb took to their locks, and ends the way every bomb ends: the level is told that tiles
// were solved without a move. The level screen plays the same steps with its animations;
// headless play and tests run them at once.
//
// It also records what happened, for whoever follows up: the tiles the bomb took off the
// board, the tiles it added, and the booster whose bomb comes next when a hammer or joker
// destroyed a booster tile.
#include <optional>
#include <vector>

#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Tiles/BombTarget.h"
#include "Game/Model/Tiles/TileReplacer.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {

class BombTile;
class KeyTile;
class LockTile;
class Tile;

class BombExplosion {
public:
    // The target must come from its bomb's GetTarget on the bomb's current level.
    explicit BombExplosion(BombTarget& target);

    // Once per explosion; a second run throws.
    void Run();
    // Run in two halves, for a kind whose hits land one by one on the screen: Begin takes the
    // placeholders off the board, the kind applies its hits, End sends the keys and settles.
    void Begin();
    void End();

    BombTarget& target() const { return *target_; }
    BombTile& bomb() const { return *target_->bombTile; }
    Levels::Level& level() const;

    const std::vector<Tile*>& removedTiles() const { return removedTiles_; }
    // The tiles among them that were thrown off the board rather than solved, in throw order.
    const std::vector<Tile*>& thrownTiles() const { return thrownTiles_; }
    const std::vector<Tile*>& newTiles() const { return newTiles_; }
    std::optional<Boosters::BoosterName> followingBooster;

    // On the level screen a single tile comes in as its activator lands. With this set before
    // Run, ActivateSingleTiles only chooses the single tiles (the same choice headless play
    // makes at that moment) and leaves putting them in place, their keys and the settling that
    // follows to the screen's activator flights.
    bool deferSingleTiles = false;
    // The chosen single tiles not yet in place, and the tiles their activators leave from (the
    // tiles the bomb took, one activator each).
    std::vector<TileReplacer> pendingSingleTiles;
    std::vector<Tile*> activatorSourceTiles;

    // On the level screen a key flies to its lock, and the lock takes it as it lands. With
    // this set before Run, End leaves the keys the bomb sent here, each with the lock chosen
    // as it set off, for the screen to deliver (Level::DeliverKey) on arrival.
    bool deferKeys = false;
    struct SentKey {
        KeyTile* key;
        LockTile* lock;
    };
    std::vector<SentKey> keysInFlight;

    // Steps the kinds build their explosions from.
    // Off the board without being solved (a thrown tile).
    void Throw(Tile& tile);
    // One hit by the bomb; the tile is recorded when the hit takes it off the board, and a
    // key tile that goes sends its key.
    void SolveTile(Tile& tile);
    void AddNewTile(Tile& tile) { newTiles_.push_back(&tile); }
    // The key leaves its tile and flies to the nearest lock that can still take one; the
    // lock is hit once the explosion's hits are done (or, deferred, when the key lands).
    void SendKey(KeyTile& key);
    // Tiles whose partner the bomb took become single tiles, one activator per tile the bomb
    // took (or turned): the tiles that leave every pair group able to pair off get one, and
    // activators left over beyond those, rounded down to even, turn whole random pairs into
    // single tiles. Tiles in `lowPrioTiles` are the last choice for a single tile, and the
    // first `activatorsCount` of them are where the activators leave from.
    void ActivateSingleTiles(int activatorsCount, const std::vector<Tile*>& lowPrioTiles);

private:
    void DeliverKeys();
    void Replace(TileReplacer& replacer);

    BombTarget* target_;
    bool ran_ = false;
    std::vector<Tile*> removedTiles_;
    std::vector<Tile*> thrownTiles_;
    std::vector<Tile*> newTiles_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
