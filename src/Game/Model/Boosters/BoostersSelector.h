#pragma once
// Lays the boosters out on the reels of the boosters overview, once per process.
#include <memory>
#include <vector>

#include "Game/Model/Boosters/BoostersReel.h"
#include "Shared/Model/SingletonBase.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {

class BoostersSelector final : public Shared::Model::SingletonBase<BoostersSelector> {
public:
    // Every booster with a reel index of 0 or more goes to its place; later calls do nothing.
    void Initialize();
    bool initialized() const { return initialized_; }
    const std::vector<std::unique_ptr<BoostersReel>>& boostersReels() const { return boostersReels_; }

private:
    friend class Shared::Model::SingletonBase<BoostersSelector>;
    BoostersSelector() = default;

    bool initialized_ = false;
    std::vector<std::unique_ptr<BoostersReel>> boostersReels_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
