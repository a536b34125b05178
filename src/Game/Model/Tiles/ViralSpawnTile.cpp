/*
 * Spreads viral add-ons from free spawner tiles as pairs are matched. A SolvePair move that
 * reaches OnMove clears a pause, lowers the counter or, once the counter is at 0, runs Spread,
 * which infects tiles and has LevelPairSpawner push a pair in beneath them. Solved infected tiles
 * raise the counter again, while SolveSpecial holds the remaining spawners back and takes the
 * viral add-ons off the board. Counter and pause belong to each tile; the spawn event is shared by
 * all spawners.
 */
#include "Game/Model/Tiles/ViralSpawnTile.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelPairSpawner.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<ViralSpawnTile>(); }

std::string FlagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace

ViralSpawnTile::OnTileSpawnedEvent& ViralSpawnTile::OnTileSpawned() {
    static OnTileSpawnedEvent event;
    return event;
}

void ViralSpawnTile::SolvedViralInfected(Levels::Level& level, int count) {
    // Zero must stop here, because the member overload would still lift a counter of 0 to 1.
    if (count == 0) return;
    log().Debug("SolvedViralSpawned count " + std::to_string(count));
    for (auto* spawner : level.remainingViralSpawnTiles()) {
        if (spawner->isAccessible() && !spawner->spawnPaused) spawner->SolvedViralInfected(count);
    }
}

void ViralSpawnTile::SolvedViralInfected(int count) {
    // The extra 1 makes up for the pair that brings the counter to 0 and spreads at once: from 0,
    // a count of 1 gives 2, so one matched pair passes without a spawn. A count of 2 gives 3, the
    // cap.
    if (counter == 0) counter = 1;
    counter = std::min(counter + count, MAX_COUNTER);
    log().Debug(ToString() + " new counter: " + std::to_string(counter));
    TriggerUpdated();
}

void ViralSpawnTile::PauseSpawns(Levels::Level& level) {
    for (auto* spawner : level.remainingViralSpawnTiles()) spawner->PauseSpawn();
}

void ViralSpawnTile::PauseSpawn() {
    log().Debug(ToString() + " pausing spawn");
    spawnPaused = true;
}

bool ViralSpawnTile::IsAffectedTile(const Tile& tile) {
    tile.CheckLayerAndNextLayer();
    return tile.isFullyVisible() && !tile.addOn() &&
           (Tiles::TileIsExactly<StandardTile>(tile) || Tiles::TileAs<const MovesChangerTile>(&tile));
}

void ViralSpawnTile::AddViralAddOn(Tile& tile) {
    if (Tiles::TileAs<const AddOns::MoveAddOn>(tile.addOn())) tile.RemoveAddOn<AddOns::MoveAddOn>();
    tile.AddAddOn<AddOns::ViralAddOn>();
}

void ViralSpawnTile::SolveSpecial(Tile* causer) {
    auto* currentLevel = level();
    if (!currentLevel) return;
    currentLevel->Validate(false);
    if (causer == this) {
        // The count must come before the pause, since paused spawners are skipped when counting.
        SolvedViralInfected(*currentLevel, 2);
        PauseSpawns(*currentLevel);
    }
    // A solved spawner pair cures the board. The walk goes over a copy: a tile update may
    // change the level's sets.
    const std::vector<Tile*> remaining = currentLevel->remainingTiles();
    for (auto* tile : remaining) {
        if (Tiles::TileAs<const AddOns::ViralAddOn>(tile->addOn())) {
            tile->RemoveAddOn<AddOns::ViralAddOn>();
            tile->TriggerUpdated();
        }
    }
}

// With the counter at 3 and a pause set, the first matched pair clears the pause, the next two
// leave 2 and 1, and the fourth reaches 0 and spreads.
void ViralSpawnTile::OnMove(Levels::MoveReason moveReason) {
    Tile::OnMove(moveReason);
    // Spread dereferences level() unchecked, so a tile without one must leave here.
    if (removed() || !level()) return;
    // A blocked spawner loses its count on any kind of move. Once free, its first matched pair
    // unpauses it and the second spreads.
    if (!isAccessible()) {
        spawnPaused = true;
        if (counter != 0) {
            counter = 0;
            TriggerUpdated();
        }
        return;
    }
    if (moveReason != Levels::MoveReason::SolvePair) return;
    if (spawnPaused) {
        spawnPaused = false;
        log().Debug(ToString() + " unpaused - does nothing. counter=" + std::to_string(counter) + " paused=" + FlagText(spawnPaused));
        return;
    }
    if (counter >= 1) {
        --counter;
        TriggerUpdated();
        log().Debug(ToString() + " decrease counter=" + std::to_string(counter) + " paused=" + FlagText(spawnPaused));
        if (counter > 0) return;
    }
    Spread();
}

void ViralSpawnTile::Spread() {
    auto& currentLevel = *level();
    std::vector<Tile*> affected;
    for (auto* tile : std::vector<Tile*>(currentLevel.remainingTiles()))
        if (IsAffectedTile(*tile)) affected.push_back(tile);
    // A lone tile is still infected and reported, with null for the new tile; with none left, no
    // event is raised.
    if (affected.size() <= 1) {
        for (auto* tile : affected) {
            AddViralAddOn(*tile);
            OnTileSpawned().Invoke(*this, nullptr, std::vector<Tile*>{tile});
        }
        log().Debug(ToString() + " not enough tiles to spawn pair");
        return;
    }
    log().Debug(ToString() + " spawning pair");
    // Nearest first, by squared distance between cell positions (same order as the distance).
    std::map<long, std::vector<Tile*>> groups;
    for (auto* tile : affected) {
        const long dx = tile->x() - x();
        const long dy = tile->y() - y();
        groups[dx * dx + dy * dy].push_back(tile);
    }
    std::vector<Tile*> chosen;
    // The map walks its keys upwards, and ties within a group are drawn at random. With one tile
    // at 4 and three at 8, the first is certain and the second is one of the three.
    for (auto& [distance, group] : groups) {
        while (chosen.size() < 2 && !group.empty()) {
            const auto index = static_cast<std::size_t>(Engine::Services::SharedRandom().Range(0, static_cast<int>(group.size())));
            Tile* tile = group[index];
            group.erase(group.begin() + static_cast<std::ptrdiff_t>(index));
            AddViralAddOn(*tile);
            chosen.push_back(tile);
        }
        if (chosen.size() == 2) break;
    }
    // At least two tiles were affected, so both entries of chosen exist.
    Levels::LevelPairSpawner spawner(currentLevel);
    for (const auto& result : spawner.SpawnPairBeneath(*chosen[0], *chosen[1])) {
        OnTileSpawned().Invoke(*this, result.spawnedTile, result.liftedTiles);
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
