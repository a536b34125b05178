/*
 * Picks the moment to stop playing: the first attempt at a timed map level, once a move is made
 * and while the time-over popup is still unmet.
 */
#include "CuriousLoss.h"

#include "Game/Model/Levels/Level.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

using Game::Model::Levels::Level;

bool CuriousLoss::PutsThePhoneDown(const Level& level, int attempt, const std::set<std::string>& met) {
    return level.levelGroupType() == Game::Model::Levels::LevelGroupType::Map && level.number >= FIRST_LEVEL &&
           level.mode() == Game::Model::Levels::Mode::Time && attempt == 1 && level.movesCount >= 1 &&
           !met.contains(TIME_OVER_POPUP);
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
