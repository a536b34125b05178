#pragma once
// The settings of one area of 20 map levels, from the table "Config/Areas": coins per move
// left on a win, the hint interval and the chests earned there.
#include <map>
#include <string>
#include <vector>

#include "Shared/Model/Areas/AreaChestConfig.h"
#include "Shared/Model/Chests/ChestMaterial.h"

namespace Tavorin::Tessaro::Shared::Model::Areas {

class AreaConfig {
public:
    static constexpr const char* RESOURCE_PATH = "Config/Areas";
    static constexpr int LEVELS_PER_AREA = 20;

    int areaNumber = 0;
    int coinsRewardForMove = 0;
    int hintInterval = 0;  // seconds
    std::map<Chests::ChestMaterial, AreaChestConfig> areaChestConfigsByMaterial;

    // Throws std::out_of_range for a material this area does not list.
    const AreaChestConfig& GetChestConfig(Chests::ChestMaterial material) const;

    // Reads the table once per process. A table that cannot be read or is broken is kept out
    // whole: every lookup then throws the same error, none sees part of it.
    static void LoadAll();
    // The area of that number; past the last area, the last one. Loads the table when needed.
    static const AreaConfig& Find(int areaNumber);
    static const AreaConfig& FindByLevelNumber(int levelNumber);
    static int GetAreaNumberByLevelNumber(int levelNumber) { return (levelNumber - 1) / LEVELS_PER_AREA + 1; }

    static const std::vector<AreaConfig>& areaConfigs();
    static bool configLoaded();
};

}  // namespace Tavorin::Tessaro::Shared::Model::Areas
