#pragma once
// The table "Config/Boosters": one member per booster, in the order boosters are listed
// everywhere, with its texts, its place in the overview, its unlock level and its levels.
#include <vector>

#include "Game/Model/Boosters/BoosterName.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {

class Booster;

class BoostersConfig {
public:
    static constexpr const char* RESOURCE_PATH = "Config/Boosters";
    // Places on one reel of the boosters overview.
    static constexpr int REEL_PLACES = 3;

    // Reads the table once per process and creates every booster with its stored record. A
    // table that cannot be read or is broken creates no booster at all: this and every later
    // lookup throw the same error.
    static void Load();
    static bool loaded();
    static const std::vector<Booster*>& boosters();
    static Booster* Find(BoosterName name);
};

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
