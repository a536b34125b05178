#pragma once
// The map levels the tutorials are named for. Two names may share a level; DISABLED marks the
// level tutorials that never start.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Tavorin::Tessaro::Tutorials::Model {

enum class TutorialLevel : int {
    DISABLED = -1,
    WELCOME = 1,
    SHOW_MAP = 1,
    FREE_TILES = 2,
    GOAL_MOVES = 4,
    FIRST_BOMB = 6,
    MOVES_BOMB = 6,
    FIRST_CHEST = 11,
    HAMMER_POWER_UP = 12,
    GOAL_TIME = 15,
    LOCK_TILES = 21,
    POWER_UPS = 24,
    UNLOCK_EVENTS = 36,
    ROCKET_POWER_UP = 38,
    ICE_TILE = 41,
    SINGLE_TILE_SWITCH_BACK = 47,
    VIRAL_SPAWN_TILE = 61,
    FOG_TILE = 81,
    ENCLOSED_TILES = 101,
    MOVES_CHANGER_TILE = 121,
};

// The names with their levels; the values repeat, so a level does not name itself.
inline constexpr std::array<std::pair<std::string_view, TutorialLevel>, 20> TUTORIAL_LEVEL_NAMES = {{
    {"DISABLED", TutorialLevel::DISABLED},
    {"WELCOME", TutorialLevel::WELCOME},
    {"SHOW_MAP", TutorialLevel::SHOW_MAP},
    {"FREE_TILES", TutorialLevel::FREE_TILES},
    {"GOAL_MOVES", TutorialLevel::GOAL_MOVES},
    {"FIRST_BOMB", TutorialLevel::FIRST_BOMB},
    {"MOVES_BOMB", TutorialLevel::MOVES_BOMB},
    {"FIRST_CHEST", TutorialLevel::FIRST_CHEST},
    {"HAMMER_POWER_UP", TutorialLevel::HAMMER_POWER_UP},
    {"GOAL_TIME", TutorialLevel::GOAL_TIME},
    {"LOCK_TILES", TutorialLevel::LOCK_TILES},
    {"POWER_UPS", TutorialLevel::POWER_UPS},
    {"UNLOCK_EVENTS", TutorialLevel::UNLOCK_EVENTS},
    {"ROCKET_POWER_UP", TutorialLevel::ROCKET_POWER_UP},
    {"ICE_TILE", TutorialLevel::ICE_TILE},
    {"SINGLE_TILE_SWITCH_BACK", TutorialLevel::SINGLE_TILE_SWITCH_BACK},
    {"VIRAL_SPAWN_TILE", TutorialLevel::VIRAL_SPAWN_TILE},
    {"FOG_TILE", TutorialLevel::FOG_TILE},
    {"ENCLOSED_TILES", TutorialLevel::ENCLOSED_TILES},
    {"MOVES_CHANGER_TILE", TutorialLevel::MOVES_CHANGER_TILE},
}};

// The level of that name, or nothing for a text that names none.
constexpr std::optional<TutorialLevel> FindTutorialLevel(std::string_view name) {
    for (const auto& [levelName, level] : TUTORIAL_LEVEL_NAMES)
        if (levelName == name) return level;
    return std::nullopt;
}

constexpr int LevelNumber(TutorialLevel level) { return static_cast<int>(level); }

}  // namespace Tavorin::Tessaro::Tutorials::Model
