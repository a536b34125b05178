#pragma once
// The level catalogue ("Config/Levels.json"): which level file belongs to which level group
// and number, its hard mark and its mode. Groups are "Map" and one per level event
// ("LevelEvent_..."); the entries of a group are numbered 1, 2, ... in file order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Model/Levels/LevelEnums.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelConfig {
public:
    static constexpr const char* CATALOGUE_PATH = "Config/Levels.json";

    LevelConfig(std::string levelGroup, int levelNumber) : levelGroup(std::move(levelGroup)), levelNumber(levelNumber) {}

    std::string levelGroup;
    int levelNumber;
    std::string path;  // below "Config/Levels/", with its extension
    bool hard = false;
    Mode mode = Mode::Solve;

    // The entry, or null: null for number 0 and for an unknown group or a number past the
    // group's end (the last two with the warning "Cannot find level <group>/<number>").
    // A catalogue that cannot be read throws LevelFileError at every lookup until it can.
    static const LevelConfig* FindByLevelGroupAndLevelNumber(const std::string& levelGroup, int levelNumber);
    // True only for groups the catalogue names; a lookup never creates a group.
    static bool LevelGroupExists(const std::string& levelGroup);
    static std::vector<std::string> FindAllLevelGroups();
    static int LevelCount(const std::string& levelGroup);
    // Forgets the catalogue so the next lookup reads it again.
    static void Reset();

private:
    static void Load();
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
