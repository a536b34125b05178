/*
 * Decides from the level, the attempt number and the popups met, with no state kept between calls;
 * both answers turn false once the missing-diamonds popup is in `met`.
 */
#include "PaidContinues.h"

#include "Game/Model/Levels/Level.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

using Game::Model::Levels::Level;

bool PaidContinues::PaysForTime(const Level& level, int attempt, const std::set<std::string>& met) {
    return level.levelGroupType() == Game::Model::Levels::LevelGroupType::Map && level.number >= FIRST_LEVEL &&
           level.mode() == Game::Model::Levels::Mode::Time && attempt == 1 && !met.contains(MISSING_DIAMONDS_POPUP);
}

bool PaidContinues::PutsThePhoneDown(const Level& level, int attempt, const std::set<std::string>& met) {
    // Without a first move the player keeps playing.
    return PaysForTime(level, attempt, met) && level.movesCount >= 1;
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
