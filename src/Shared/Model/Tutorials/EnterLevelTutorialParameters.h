#pragma once
// The level being entered, for the tutorials that start with a level.
#include "Shared/Model/Tutorials/TutorialParameters.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

class EnterLevelTutorialParameters final : public TutorialParameters {
public:
    explicit EnterLevelTutorialParameters(Game::Model::Levels::Level& level) : level_(&level) {}
    Game::Model::Levels::Level& level() const { return *level_; }

private:
    Game::Model::Levels::Level* level_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
