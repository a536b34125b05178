#pragma once
// A level's world that stands apart from the player's: no catalogue (the level text is
// handed in), no stored progress (budgets and seconds come from the level file and nothing
// is saved), no boosters, and the map, the energy and the area as set here. The level tool,
// the benchmarks and tests deal and play levels with it, leaving the settings store alone.
#include "Game/Model/Levels/LevelContext.h"
#include "Shared/Model/Areas/AreaConfig.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

class DetachedLevelContext final : public LevelContext {
public:
    // The map's current level, capped or not; 0: no level is the current one.
    int currentMapLevelNumber = 0;
    bool infiniteEnergy = false;
    // Every level's area.
    Shared::Model::Areas::AreaConfig areaConfig;

    // Throws LevelFileError: a detached level is made from its text.
    std::string FindLevelJsonText(const std::string& levelGroup, int levelNumber, std::string* resourcePath) const override;
    LevelProgress* FindProgress(int) const override { return nullptr; }
    int CurrentMapLevelNumberUncapped() const override { return currentMapLevelNumber; }
    int CurrentMapLevelNumberCapped() const override { return currentMapLevelNumber; }
    int MovesBonusForLevelNumber(int) const override { return 0; }
    bool HasInfiniteEnergy() const override { return infiniteEnergy; }
    Boosters::Booster* FindBooster(Boosters::BoosterName) const override { return nullptr; }
    const Shared::Model::Areas::AreaConfig& FindAreaConfig(int) const override { return areaConfig; }
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
