#pragma once
// Every tutorial of the game. The order is the order in which a trigger asks them, and each
// name has a model class "<Name>Tutorial" and, when it has a script, an overlay child of that name.
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

enum class TutorialName {
    Birds,
    BoosterUpgrade,
    BoosterFirstTime,
    EnclosedTiles,
    FirstBomb,
    FirstChest,
    FogTile,
    FreeTiles,
    GoalMoves,
    GoalTime,
    HammerPowerUp,
    HorizontalBomb,
    IceTile,
    LockTiles,
    MovesBomb,
    MovesChangerTile,
    MultiTile,
    PowerUps,
    RocketPowerUp,
    ShowMap,
    SingleTileSwitchBack,
    Stars,
    ViralSpawnTile,
    Welcome,
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Tutorials::TutorialName> {
    static constexpr std::array<std::string_view, 24> names = {
        "Birds",     "BoosterUpgrade",   "BoosterFirstTime", "EnclosedTiles", "FirstBomb",      "FirstChest",
        "FogTile",   "FreeTiles",        "GoalMoves",        "GoalTime",      "HammerPowerUp",  "HorizontalBomb",
        "IceTile",   "LockTiles",        "MovesBomb",        "MovesChangerTile", "MultiTile",   "PowerUps",
        "RocketPowerUp", "ShowMap",      "SingleTileSwitchBack", "Stars",     "ViralSpawnTile", "Welcome",
    };
};
}  // namespace Tavorin::Tessaro::Shared::Model
