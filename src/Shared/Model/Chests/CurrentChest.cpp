/*
 * Runs the one chest that fills with solved tiles and is replaced by the next in the order table.
 * Finished levels add progress until the trigger is reached; opening then only marks the chest as
 * opened, and NextChest moves to the following index. An opened chest that was never replaced is
 * moved on either at the first lookup of the object or at the next progress.
 */
#include "Shared/Model/Chests/CurrentChest.h"

#include <stdexcept>

#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Shared/Model/Chests/ChestsOrderConfig.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoosterName;

const Log& log() { return Log::Of<CurrentChest>(); }

// Level 11 fills the chest at once while the Moves booster has no upgrade yet, so the first
// chest brings the cards for it.
constexpr int MOVES_CHEST_LEVEL_NUMBER = 11;
// Up to here a level fills the chest only on its first finish.
constexpr int FIRST_PLAY_ONLY_UP_TO_LEVEL_NUMBER = 10;

bool MovesBoosterAtFirstLevel() {
    const Booster* moves = Booster::FindByName(BoosterName::Moves);
    return moves != nullptr && moves->levelNumber() == 1;
}

}  // namespace

CurrentChest& CurrentChest::FindOrInitialze() {
    auto& chest = FindOrInitializeById<CurrentChest>(ID);
    // Index 0 is the first chest, which may be new and still without a material.
    if (chest.index() == 0) chest.InitializeMaterial();
    // Done once per object: opened at this point means the mark came from the store. Later lookups
    // leave an opened chest in place until NextChest is called.
    if (!chest.checkedAfterStart_) {
        chest.checkedAfterStart_ = true;
        if (chest.opened_) {
            log().Warning("Chest " + std::to_string(chest.index()) + " was opened before the game stopped; next chest");
            chest.NextChest();
        }
    }
    return chest;
}

int CurrentChest::maxIndex() { return ChestsOrderConfig::materialsCount() + 1; }

void CurrentChest::InitializeMaterial() {
    SetMaterial(ChestsOrderConfig::GetMaterialAtIndex(index()));
    log().Debug("Next chest with id " + std::to_string(index()) + " and material " + EnumUtil::Name(material()));
}

int CurrentChest::progressTrigger() const {
    // Tested before the index, so a wooden chest at index 1 needs 10 and not 500. A silver one
    // there needs 500 instead of 1000.
    if (material() == Material::Wooden) return 10;
    if (index() == 1) return 500;
    switch (material()) {
        case Material::Silver: return 1000;
        case Material::Gold: return 2500;
        case Material::Magical: return 5000;
        default: throw std::logic_error("Unsupported Material: " + EnumUtil::Name(material()));
    }
}

bool CurrentChest::IncreaseProgressForLevel(const Game::Model::Levels::Level& level) {
    const auto* statistics = level.levelProgress();
    // A level without statistics counts as played 0 times, so up to level 10 it adds nothing.
    return IncreaseProgress(level.number, level.solvedTilesCount, statistics != nullptr ? statistics->playedCount : 0);
}

bool CurrentChest::IncreaseProgress(int levelNumber, int solvedTilesCount, int playedCount) {
    if (opened_) {
        // The chest popup went away before it moved on; the opened chest is spent.
        log().Warning("Chest " + std::to_string(index()) + " was opened but not replaced; next chest");
        NextChest();
    }
    // Read after the possible NextChest, because the new index and material change the trigger.
    const int trigger = progressTrigger();
    if (levelNumber == MOVES_CHEST_LEVEL_NUMBER && MovesBoosterAtFirstLevel()) {
        SetProgress(trigger);
    } else if (levelNumber > FIRST_PLAY_ONLY_UP_TO_LEVEL_NUMBER || playedCount == 1) {
        SetProgress(progress() + solvedTilesCount);
    }
    if (progress() >= trigger) {
        // Progress stops at the trigger and the surplus is dropped: 980 plus 60 tiles with a
        // trigger of 1000 ends at 1000.
        SetProgress(trigger);
        return true;
    }
    return false;
}

void CurrentChest::NextChest() {
    // The index must move first, since InitializeMaterial picks the material by it.
    SetIndex(index() + 1);
    SetProgress(0);
    opened_ = false;
    InitializeMaterial();
    Save();
}

void CurrentChest::Delete() {
    // Replaces Chest::Delete so that material, index and registry entry survive. With the material
    // None, Load would skip the index and the order would start over.
    opened_ = true;
    Save();
}

void CurrentChest::RequireOpenable() const {
    Chest::RequireOpenable();
    if (opened_) throw std::logic_error("Chest already opened!");
}

void CurrentChest::Save() {
    SetPrefBool(OPENED_PREF, opened_);
    Chest::Save();
}

void CurrentChest::Load() {
    Chest::Load();
    // Needs the material that Chest::Load has just read; without a chest the mark is false.
    opened_ = !isDeleted() && GetPrefBool(OPENED_PREF, false);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
