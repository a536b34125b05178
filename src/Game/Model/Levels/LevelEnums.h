#pragma once
// The level's enumerations. They live outside `Level` so that tiles, goals and add-ons can
// name them without the whole level; `Level` re-exports them as Level::Mode and so on.
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

enum class Mode { Solve = 0, Time = 1, Moves = 2 };
enum class FinishReason { Success = 0, OutOfMoves = 1, GoalsNotReached = 2, NoMoreSolvableTiles = 3, TimeOver = 4, OutOfFreeTiles = 5 };
enum class MoveReason { NoMove = 0, Reshuffle = 1, SingleTile = 2, SolvePair = 3 };
// How much a finish check judges: everything, or only whether the board is stuck (used while
// moves or seconds are still on their way to the level, which a win or a loss must wait for).
enum class FinishCheck { Full = 0, StuckBoardOnly = 1 };
enum class LevelGroupType { Map = 0, LevelEvent = 1, Unknown = 2 };

}  // namespace Tavorin::Tessaro::Game::Model::Levels

namespace Tavorin::Tessaro::Shared::Model {

template <>
struct EnumNames<Game::Model::Levels::Mode> {
    static constexpr std::array<std::string_view, 3> names = {"Solve", "Time", "Moves"};
};
template <>
struct EnumNames<Game::Model::Levels::FinishReason> {
    static constexpr std::array<std::string_view, 6> names = {
        "Success", "OutOfMoves", "GoalsNotReached", "NoMoreSolvableTiles", "TimeOver", "OutOfFreeTiles"};
};
template <>
struct EnumNames<Game::Model::Levels::MoveReason> {
    static constexpr std::array<std::string_view, 4> names = {"NoMove", "Reshuffle", "SingleTile", "SolvePair"};
};
template <>
struct EnumNames<Game::Model::Levels::LevelGroupType> {
    static constexpr std::array<std::string_view, 3> names = {"Map", "LevelEvent", "Unknown"};
};

}  // namespace Tavorin::Tessaro::Shared::Model
