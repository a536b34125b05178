/*
 * Builds the treasure list of a chest from the current area's settings for its material and the
 * player's current level. Draw first asks for an extra move or extra time, then adds one currency
 * treasure, and last lets DrawBoosters put booster cards in front of them while there is room. The
 * order of these steps is also the order of the random draws, so moving one changes what a given
 * seed yields. Drawing can save a level's progress, though no treasure is collected here.
 */
#include "Shared/Model/Chests/TreasureDraw.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/Chests/BoosterTreasure.h"
#include "Shared/Model/Chests/Chest.h"
#include "Shared/Model/Chests/CurrencyTreasure.h"
#include "Shared/Model/Chests/ExtraMoveTreasure.h"
#include "Shared/Model/Chests/ExtraTimeTreasure.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;
using Game::Model::Levels::LevelConfig;
using Game::Model::Levels::LevelProgress;
using Game::Model::Levels::Mode;

const Log& log() { return Log::Of<Chest>(); }

// Uniform over [min, max], both included. Drawn over (min - 1, max] and moved up by one, which
// is the same draw, so a table's maximum of 2^31 - 1 needs no max + 1. The table's minimums
// are 0 or more, so min - 1 stays in range.
int DrawInclusive(int min, int max) { return Engine::Services::SharedRandom().Range(min - 1, max) + 1; }

}  // namespace

std::vector<std::unique_ptr<Treasure>> TreasureDraw::Draw() const {
    const auto& map = Map::Model::MapModel::instance();
    const auto& config = map.currentAreaConfig().GetChestConfig(chest_.material());
    const int levelNumber = map.currentLevelNumberCapped();

    std::vector<std::unique_ptr<Treasure>> treasures;
    if (auto extra = DrawExtraMoveOrTime(levelNumber)) treasures.push_back(std::move(extra));
    treasures.push_back(DrawCurrency(config));
    // Boosters come last because the places left for them depend on how many treasures are already
    // in the list.
    DrawBoosters(levelNumber, config, treasures);
    return treasures;
}

std::unique_ptr<Treasure> TreasureDraw::DrawExtraMoveOrTime(int levelNumber) {
    auto& progress = LevelProgress::FindOrInitializeByLevelNumber(levelNumber);
    // Zero means no threshold has been set yet; it is set before the comparison, as any lost count
    // would reach a threshold of 0.
    if (progress.nextTreasureLostCount == 0) {
        progress.UpdateNextTreasureLostCount();
        progress.Save();
    }
    if (progress.lostCount < progress.nextTreasureLostCount) return nullptr;

    const LevelConfig* level = LevelConfig::FindByLevelGroupAndLevelNumber("Map", levelNumber);
    if (level == nullptr) return nullptr;  // logged by the catalogue; the next chest tries again
    std::unique_ptr<Treasure> treasure;
    if (level->mode == Mode::Time) {
        treasure = std::make_unique<ExtraTimeTreasure>(levelNumber);
    } else if (level->mode == Mode::Moves) {
        treasure = std::make_unique<ExtraMoveTreasure>(levelNumber);
    }
    // The new threshold is saved at drawing time, before the treasure is collected, so the next
    // chest is measured against it.
    progress.UpdateNextTreasureLostCount();
    progress.Save();
    return treasure;
}

std::unique_ptr<Treasure> TreasureDraw::DrawCurrency(const Areas::AreaChestConfig& config) {
    // Both draws are always made, diamonds first, so a seed gives the same chest either way.
    const int diamonds = DrawInclusive(config.minDiamonds, config.maxDiamonds);
    const int coins = DrawInclusive(config.minCoins, config.maxCoins);
    // Diamonds win whenever their draw is above 0, and the coins drawn are then dropped.
    if (diamonds > 0) return std::make_unique<CurrencyTreasure>(Currencies::Currency::diamonds(), diamonds);
    return std::make_unique<CurrencyTreasure>(Currencies::Currency::coins(), coins);
}

void TreasureDraw::DrawBoosters(int levelNumber, const Areas::AreaChestConfig& config,
                                std::vector<std::unique_ptr<Treasure>>& treasures) {
    std::vector<Booster*> candidates;
    for (Booster* booster : Booster::FindAll()) {
        // The unlock level must be strictly below the current level: a booster unlocked at level 8
        // can first appear at level 9.
        if (booster->unlockLevel() < levelNumber && !booster->maxLevelReached() && booster->missingCardsForMaxLevel() > 0) {
            candidates.push_back(booster);
        }
    }
    int remaining = config.cards;

    // Until the Moves booster has its first upgrade, chests bring no other cards; past level 10
    // they bring enough Moves cards for that upgrade.
    Booster* moves = Booster::FindByName(BoosterName::Moves);
    if (moves != nullptr && moves->levelNumber() == 1 &&
        std::find(candidates.begin(), candidates.end(), moves) != candidates.end()) {
        // Up to level 10 the list stays empty, so the loop below is skipped and the chest holds no
        // cards.
        candidates.clear();
        if (levelNumber > 10) {
            candidates.push_back(moves);
            log().Debug("Forcing moves booster");
            // With 3 configured cards and 5 missing for the upgrade, this gives max(3, 7) = 7.
            remaining = std::max(remaining, moves->missingCardsInThisLevel() + 2);
        }
    }
    log().Debug("initial remainingCards " + std::to_string(remaining));

    int boosterTreasures = 0;
    while (boosterTreasures < Chest::MAX_BOOSTER_TREASURES && !candidates.empty() && remaining != 0 &&
           static_cast<int>(treasures.size()) < Chest::MAX_TREASURES) {
        // The last pick takes all remaining cards. It is the last when no other candidate is left,
        // or when the booster limit or the chest's total limit leaves one place.
        const bool last = candidates.size() == 1 || boosterTreasures == Chest::MAX_BOOSTER_TREASURES - 1 ||
                          static_cast<int>(treasures.size()) == Chest::MAX_TREASURES - 1;
        // The loop ends at 0, so only a negative configured card count gets here.
        if (remaining <= 0) throw std::logic_error("Cannot give 0 cards!");
        // Range leaves out its upper bound, so the pick is a valid index.
        const auto pick = static_cast<std::size_t>(Engine::Services::SharedRandom().Range(0, static_cast<int>(candidates.size())));
        Booster* booster = candidates[pick];
        // Removing the pick keeps a booster from appearing twice in one chest.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        int count = last ? remaining : DrawInclusive(1, remaining);
        // A booster never gets more cards than it can still use. With 10 cards and two candidates,
        // a first draw of 4 leaves 6; if the second booster needs only 2, it gets 2 and the other
        // 4 are not given.
        count = std::min(count, booster->missingCardsForMaxLevel());
        remaining -= count;
        log().Debug("selected " + std::to_string(count) + " " + EnumUtil::Name(booster->name()) + " booster(s)");
        log().Debug("after giving a booster: " + std::to_string(remaining));
        treasures.insert(treasures.begin(), std::make_unique<BoosterTreasure>(*booster, count));
        ++boosterTreasures;
        if (last) break;
    }
    if (remaining > 0) log().Debug("Not all cards given! Still got " + std::to_string(remaining));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
