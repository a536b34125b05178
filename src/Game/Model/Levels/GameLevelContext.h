#pragma once
// The level's world as the game keeps it: the catalogue of the installed resources, the
// settings store's progress records, the map model, the energy currency, the boosters and
// the areas table.
#include <memory>

#include "Game/Model/Levels/LevelContext.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

class GameLevelContext final : public LevelContext {
public:
    // The one instance every level shares unless it is given another context.
    static std::shared_ptr<const LevelContext> Instance();

    std::string FindLevelJsonText(const std::string& levelGroup, int levelNumber, std::string* resourcePath) const override;
    LevelProgress* FindProgress(int levelNumber) const override;
    int CurrentMapLevelNumberUncapped() const override;
    int CurrentMapLevelNumberCapped() const override;
    int MovesBonusForLevelNumber(int levelNumber) const override;
    bool HasInfiniteEnergy() const override;
    Boosters::Booster* FindBooster(Boosters::BoosterName name) const override;
    const Shared::Model::Areas::AreaConfig& FindAreaConfig(int levelNumber) const override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
