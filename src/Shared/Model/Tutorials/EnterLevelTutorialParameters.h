#pragma once
// The level being entered, for the tutorials that start with a level. The rules read `level()`
// while the trigger runs; a script starts a frame later, when the level may be gone or another
// one may stand at its address, so it reads `levelIfCurrent()`, which the level screen ties to
// the very level it entered.
#include <functional>

#include "Shared/Model/Tutorials/TutorialParameters.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

class EnterLevelTutorialParameters final : public TutorialParameters {
public:
    using Level = Game::Model::Levels::Level;

    // `levelIfCurrent` gives the level while it is still the one entered, else null; without
    // one the parameters never hand the level out later.
    explicit EnterLevelTutorialParameters(Level& level, std::function<Level*()> levelIfCurrent = {})
        : level_(&level), levelIfCurrent_(std::move(levelIfCurrent)) {}

    // Only valid while the trigger runs.
    Level& level() const { return *level_; }
    Level* levelIfCurrent() const { return levelIfCurrent_ ? levelIfCurrent_() : nullptr; }

private:
    Level* level_;
    std::function<Level*()> levelIfCurrent_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
