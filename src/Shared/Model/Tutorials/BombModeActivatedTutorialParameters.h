#pragma once
// The moment a bomb is ready to be aimed: which booster's bomb it is.
#include "Shared/Model/Tutorials/TutorialParameters.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

class BombModeActivatedTutorialParameters final : public TutorialParameters {
public:
    explicit BombModeActivatedTutorialParameters(Game::Model::Boosters::Booster& booster) : booster_(&booster) {}
    Game::Model::Boosters::Booster& booster() const { return *booster_; }

private:
    Game::Model::Boosters::Booster* booster_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
