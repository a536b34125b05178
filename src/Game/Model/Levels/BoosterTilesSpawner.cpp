/*
 * Picks a pair of tiles and prepares the booster tiles that are to take their places. Spawn first
 * checks the booster and the pair limit, then takes the caller's two tiles or lets ChooseTargets
 * compare same-icon pairs by their Rating. It makes one booster tile per target, copies an add-on
 * over where the new tile accepts it, and returns each target with its booster tile as a replacer.
 */
#include "Game/Model/Levels/BoosterTilesSpawner.h"

#include <map>
#include <stdexcept>

#include "Game/Model/AddOns/AddOnCopy.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

const Shared::Model::Log& log() { return Shared::Model::Log::Of<BoosterTilesSpawner>(); }

// Higher is better. A shared partner id and exactly one accessible tile add 100 each, two
// accessible tiles only 10; the layer indexes add the rest. Unpartnered tiles on layers 2 and 3
// rate 15 when both are accessible and 105 when one is.
int Rating(const Tiles::Tile& first, const Tiles::Tile& second) {
    int rating = first.layer()->index + second.layer()->index;
    if (first.partnerId >= 0 && first.partnerId == second.partnerId) rating += 100;
    const bool firstFree = first.isAccessible();
    const bool secondFree = second.isAccessible();
    if (firstFree != secondFree) rating += 100;
    else if (firstFree) rating += 10;
    return rating;
}

}  // namespace

std::vector<Tiles::Tile*> BoosterTilesSpawner::ChooseTargets() const {
    std::map<int, std::vector<Tiles::Tile*>> byIcon;
    for (auto* tile : std::vector<Tiles::Tile*>(level_->remainingTiles())) {
        auto* standard = Tiles::TileAs<Tiles::StandardTile>(tile);
        if (standard && !standard->addOn()) byIcon[standard->iconNumber].push_back(tile);
    }
    std::vector<Tiles::Tile*> best;
    int bestRating = 0;
    for (const auto& [icon, tiles] : byIcon) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                const int rating = Rating(*tiles[i], *tiles[j]);
                // An equal rating replaces the earlier pair, so among the best pairs the last one
                // wins, with icons taken in rising order.
                if (best.empty() || rating >= bestRating) {
                    best = {tiles[i], tiles[j]};
                    bestRating = rating;
                }
            }
        }
    }
    return best;
}

std::vector<Tiles::TileReplacer> BoosterTilesSpawner::Spawn(const Boosters::Booster* booster, const std::vector<Tiles::Tile*>* targetTiles) {
    if (!booster) {
        log().Debug("No booster to spawn");
        return {};
    }
    // The limit holds for pairs named by the caller too.
    if (spawnedCount >= level_->userBoosterLevel()) {
        log().Debug("All booster tiles where spawned");
        return {};
    }
    std::vector<Tiles::Tile*> targets;
    if (targetTiles) {
        if (targetTiles->size() != 2) throw std::invalid_argument("A booster pair needs two target tiles");
        targets = *targetTiles;
    } else {
        level_->Validate(false);
        targets = ChooseTargets();
        if (targets.empty()) {
            log().Debug("No more tiles to spawn booster");
            return {};
        }
    }
    log().Debug("BoostersSpawner replace " + targets[0]->ToString() + " and " + targets[1]->ToString());
    // Both booster tiles get this one new id, which makes them partners.
    const int partnerId = level_->GetNextPartnerId();
    std::vector<Tiles::TileReplacer> replacers;
    for (auto* target : targets) {
        auto* boosterTile = level_->Adopt(Tiles::TileFactory::NewInstance(booster->spawnBoosterTileTypeName()));
        boosterTile->partnerId = partnerId;
        // A booster tile takes over only an add-on its class accepts; any other (an
        // enclosure, say) goes with the tile it replaces.
        if (target->addOn() && !AddOns::CopyToIfAccepted(*target->addOn(), *boosterTile)) {
            log().Debug(boosterTile->ToString() + " drops the add-on of " + target->ToString());
        }
        replacers.emplace_back(target, boosterTile);
    }
    // Counts the pair, not its tiles; the early returns above use up nothing of the limit.
    ++spawnedCount;
    return replacers;
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
