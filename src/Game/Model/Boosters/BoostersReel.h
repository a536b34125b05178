#pragma once
// One row of the boosters overview: three places, each a booster or empty. Nothing is stored.
#include <array>
#include <string>

#include "Game/Model/Boosters/BoostersConfig.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {

class Booster;

class BoostersReel final : public Shared::Model::ModelBase {
public:
    explicit BoostersReel(int reelIndex) : ModelBase(std::to_string(reelIndex)), reelIndex_(reelIndex) {}

    int reelIndex() const { return reelIndex_; }
    const std::array<Booster*, BoostersConfig::REEL_PLACES>& boosters() const { return boosters_; }
    // Throws std::out_of_range for a place outside 0 to 2.
    void Set(int position, Booster* booster);

private:
    int reelIndex_;
    std::array<Booster*, BoostersConfig::REEL_PLACES> boosters_{};
};

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
