/*
 * Adds two StandardTiles that share an icon and a partner id, each at a random height in the
 * aligned stack under one of the given tiles. SpawnPairBeneath settles icon and id, then runs
 * SpawnTileBeneath once per tile. The second run works on the board as the first left it, lifted
 * tiles and added layers included.
 */
#include "Game/Model/Levels/LevelPairSpawner.h"

#include <stdexcept>
#include <string>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<LevelPairSpawner>(); }

}  // namespace

int LevelPairSpawner::spawnCounter_ = 0;

std::vector<LevelPairSpawner::SpawnResult> LevelPairSpawner::SpawnPairBeneath(Tiles::Tile& tile1, Tiles::Tile& tile2) {
    // Only an icon of the deal keeps the board one of the level's icons; the dealer counts
    // both new tiles so later picks stay balanced.
    auto& dealer = level_->levelInitializer();
    const int icon = dealer.GetTileIconNumber(-1);
    // Checked before any tile moves, so an empty result means the board is unchanged.
    if (icon < 0) {
        log().Error("LevelPairSpawner: no icons to spawn on level " + level_->levelGroup + "/" + std::to_string(level_->number));
        return {};
    }
    dealer.GetTileIconNumber(icon);
    const int partnerId = level_->GetNextPartnerId();
    std::vector<SpawnResult> results;
    results.push_back(SpawnTileBeneath(tile1, icon, partnerId));
    results.push_back(SpawnTileBeneath(tile2, icon, partnerId));
    return results;
}

LevelPairSpawner::SpawnResult LevelPairSpawner::SpawnTileBeneath(Tiles::Tile& tile, int iconNumber, int partnerId) {
    auto* tileLayer = tile.layer();
    if (!tileLayer || tileLayer->index < 1) throw std::invalid_argument("Cannot spawn beneath " + tile.ToString() + ": not on a tile layer");
    // Only exactly aligned tiles form the stack; the floor never moves.
    std::vector<Tiles::Tile*> stack{&tile};
    // Walks down from the tile and stops at layer 1, so the floor never joins the stack.
    for (int index = tileLayer->index - 1; index >= 1; --index) {
        auto* below = level_->GetLayer(index)->GetTileAtPosition(tile.x(), tile.y());
        if (!below || below->x() != tile.x() || below->y() != tile.y()) break;
        stack.push_back(below);
    }
    const auto k = static_cast<std::size_t>(Engine::Services::SharedRandom().Range(0, static_cast<int>(stack.size())));
    // Read before the lifting below, which changes this tile's layer. With aligned tiles on layers
    // 3, 2 and 1 and k = 1, the target is layer 2: the upper two move to 4 and 3, the new tile
    // takes 2, and the lowest stays.
    const int targetIndex = stack[k]->layer()->index;
    if (tileLayer->index == level_->layerCount() - 1) {
        level_->GetFirstEmptyLayer();
        // An empty layer lower down is no room above the top one.
        if (tileLayer->index == level_->layerCount() - 1) level_->AddLayer();
    }

    SpawnResult result;
    for (std::size_t i = 0; i <= k; ++i) {
        auto* lifted = stack[i];
        // Going from the top down, each tile moves into the place the one above has just left.
        lifted->SetLayer(level_->GetLayer(lifted->layer()->index + 1));
        result.liftedTiles.push_back(lifted);
        log().Debug("LevelPairSpawner: lifted tile " + lifted->ToString());
    }
    auto& spawned = static_cast<Tiles::StandardTile&>(*level_->Adopt(Tiles::TileFactory::NewInstance("StandardTile")));
    spawned.partnerId = partnerId;
    spawned.SetX(tile.x());
    spawned.SetY(tile.y());
    spawned.name = "LPS_" + std::to_string(spawnCounter_++);
    spawned.iconNumber = iconNumber;
    spawned.SetLayer(level_->GetLayer(targetIndex));
    level_->AddTile(spawned);
    level_->Validate(false);
    log().Debug("LevelPairSpawner: Spawned new tile: " + spawned.ToString());
    result.spawnedTile = &spawned;
    return result;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
