#pragma once
// A pair tile that, while free, counts down matched pairs and then infects the two nearest
// plain tiles, pushing a new pair in beneath them. Solving infected tiles or a pair of viral
// spawn tiles holds the spawning back.
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Tiles/PairTile.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {

class ViralSpawnTile : public PairTile {
public:
    static constexpr int MAX_COUNTER = 3;

    // Raised for every spawn, by the spawning tile: the new tile (null when too few plain
    // tiles were left to spawn a pair) and the tiles it lifted or infected. Class-wide; the
    // event lives for the run, so subscribers keep their Subscription only while they live.
    using OnTileSpawnedEvent = Engine::Event<ViralSpawnTile&, Tile*, const std::vector<Tile*>&>;
    static OnTileSpawnedEvent& OnTileSpawned();

    int counter = 0;           // matched pairs left before the next spawn
    bool spawnPaused = false;  // the next matched pair only unpauses

    // Pairs only with a tile of exactly its own class.
    bool WillSolve(const Tile& tile) const override { return typeid(tile) == typeid(*this); }

    // Every free, unpaused spawner of the level counts `count` more solved infected tiles.
    static void SolvedViralInfected(Levels::Level& level, int count);
    void SolvedViralInfected(int count);
    static void PauseSpawns(Levels::Level& level);
    void PauseSpawn();

    static void AddViralAddOn(Tile& tile);
    // A plain, fully visible tile without an add-on.
    static bool IsAffectedTile(const Tile& tile);

    void SolveSpecial(Tile* causer) override;
    void OnMove(Levels::MoveReason moveReason) override;

private:
    void Spread();
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
