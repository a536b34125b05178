#pragma once
// What a level reads of the world around it: the catalogue's level files, the player's
// stored progress, the map's current level, infinite energy, the player's boosters and the
// areas. A level is given one when it is made and reaches none of these models by itself,
// so the level screen can hand in what it knows, and tools, benchmarks and tests can deal
// and play a level without the process-wide store (DetachedLevelContext). The game's own
// models stand behind GameLevelContext, the default.
#include <string>

#include "Game/Model/Boosters/BoosterName.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Shared::Model::Areas {
class AreaConfig;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelProgress;

class LevelContext {
public:
    virtual ~LevelContext() = default;

    // The text of a level's file in the catalogue, and its resource path when asked; a
    // missing or unreadable file throws LevelFileError.
    virtual std::string FindLevelJsonText(const std::string& levelGroup, int levelNumber, std::string* resourcePath) const = 0;
    // The stored record of a map level, or null when this context keeps none.
    virtual LevelProgress* FindProgress(int levelNumber) const = 0;
    // The map's current level, without and with the cap of the levels shipped.
    virtual int CurrentMapLevelNumberUncapped() const = 0;
    virtual int CurrentMapLevelNumberCapped() const = 0;
    // The extra moves the first start of a map level gets (a recent purchase or upgrade).
    virtual int MovesBonusForLevelNumber(int levelNumber) const = 0;
    virtual bool HasInfiniteEnergy() const = 0;
    // The player's booster of that name, or null.
    virtual Boosters::Booster* FindBooster(Boosters::BoosterName name) const = 0;
    // The settings of the area a map level lies in.
    virtual const Shared::Model::Areas::AreaConfig& FindAreaConfig(int levelNumber) const = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
