/*
 * Puts a booster, or null for an empty place, on a reel; the position is checked first, so a bad
 * one throws and changes nothing.
 */
#include "Game/Model/Boosters/BoostersReel.h"

#include <stdexcept>

namespace Tavorin::Tessaro::Game::Model::Boosters {

void BoostersReel::Set(int position, Booster* booster) {
    if (position < 0 || position >= BoostersConfig::REEL_PLACES) {
        throw std::out_of_range("Reel " + std::to_string(reelIndex_) + " has no place " + std::to_string(position));
    }
    boosters_[static_cast<std::size_t>(position)] = booster;
}

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
