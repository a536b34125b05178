/*
 * Picks tiles to become single tiles through SingleTilesInitializer and later swaps them in one by
 * one. The choosing methods return replacers that already hold the new tile, while the old one
 * stays on the board until ReplaceOne runs. Several replacers can therefore be pending at once,
 * and a later choice has to avoid their tiles.
 */
#include "Game/Model/Levels/SingleTileReplacements.h"

#include <algorithm>
#include <string>

#include "Game/Model/AddOns/AddOnCopy.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/SingleTilesInitializer.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<SingleTileReplacements>(); }
}  // namespace

std::vector<Tiles::TileReplacer> SingleTileReplacements::ChooseForActivators(Level& level, int activatorsCount,
                                                                             const std::vector<Tiles::Tile*>& lowPrioTiles) {
    level.Validate(false);
    auto replacers = SingleTilesInitializer(level, lowPrioTiles).SpawnSingleTiles();
    // Clearing the lowest bit rounds down to even, since SpawnRandomSingleTiles throws on an odd
    // count: 7 activators with 2 replacers leave 5, so 4 more are chosen. More replacers than
    // activators gives 0.
    const int countDelta = std::max(0, activatorsCount - static_cast<int>(replacers.size())) & ~1;
    log().Debug("countDelta: " + std::to_string(countDelta));
    if (countDelta > 0) {
        // The tiles chosen above still count as remaining, so without this list one could be
        // chosen twice.
        std::vector<Tiles::Tile*> excluded;
        for (const auto& replacer : replacers) excluded.push_back(replacer.existingTile);
        for (auto& extra : SingleTilesInitializer(level, lowPrioTiles).SpawnRandomSingleTiles(countDelta, excluded))
            replacers.push_back(extra);
    }
    return replacers;
}

std::vector<Tiles::TileReplacer> SingleTileReplacements::ChooseRandomPairs(Level& level, int count) {
    level.Validate(false);
    return SingleTilesInitializer(level, {}).SpawnRandomSingleTiles(count, {});
}

std::vector<Tiles::TileReplacer> SingleTileReplacements::ChooseForFixer(AddOns::FixerAddOn& fixer) {
    Tiles::Tile& tile = fixer.tile();
    if (!tile.level()) return {};
    const auto pair = fixer.GetPairToFix();
    if (!pair) return {};
    log().Debug("Fixing " + pair->pairTile1->ToString() + " and " + pair->pairTile2->ToString());
    return SingleTilesInitializer(*tile.level(), {}).SpawnSingleTiles({pair->pairTile1, pair->pairTile2});
}

void SingleTileReplacements::ReplaceOne(Tiles::TileReplacer& replacer) {
    Tiles::Tile* existing = replacer.existingTile;
    Level* level = existing->level();
    log().Debug("Replacing " + existing->ToString() + " with " + replacer.newTile->ToString());
    // The enclosure is copied while the old tile is still in place and holds it.
    if (const auto* enclosed = Tiles::TileAs<const AddOns::EnclosedAddOn>(existing->addOn()))
        AddOns::CopyToIfAccepted(*enclosed, *replacer.newTile);
    replacer.Replace(true);
    if (level) level->Validate(false);
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
