#pragma once
// The booster characters. The names also build class names ("BoosterTile" or "BombTile"
// appended) and the names of character templates, so they stay exactly as they are.
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {

enum class BoosterName {
    Breaker,
    Fixer,
    Fox,
    Hammer,
    Horizontal,
    Horizontal2,
    Joker,
    Magnet,
    Moves,
    Switch,
    Rain,
    Time,
    Vertical,
    Vertical2,
    None,
};

}  // namespace Tavorin::Tessaro::Game::Model::Boosters

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Game::Model::Boosters::BoosterName> {
    static constexpr std::array<std::string_view, 15> names = {
        "Breaker", "Fixer", "Fox",    "Hammer", "Horizontal", "Horizontal2", "Joker", "Magnet",
        "Moves",   "Switch", "Rain",  "Time",   "Vertical",   "Vertical2",   "None",
    };
};
}  // namespace Tavorin::Tessaro::Shared::Model
