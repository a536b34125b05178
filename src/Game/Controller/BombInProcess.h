#pragma once
// Everything one dedicated bomb holds, from its request to its end: the booster and power-up
// it came from, the bomb tile, its targets and the aimed one, its view, and the input blocks
// it took. The bomb controller keeps at most one; dropping it gives every block back, so no
// way out of a bomb (its end, a failure, a level cleared under it) leaves the board blocked.
#include <optional>
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Tiles/BombTarget.h"
#include "Game/View/InputBlock.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
class PowerUp;
}

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {
class BombTile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class BombTileView;
}

namespace Tavorin::Tessaro::Game::Controller {

struct BombInProcess {
    // Tells this bomb from the ones before and after it; never 0.
    int serial = 0;
    Model::Boosters::Booster* booster = nullptr;
    Shared::Model::PowerUps::PowerUp* powerUp = nullptr;
    // Set once the throw's explosion is queued: only then is the power-up used up.
    bool powerUpSpent = false;
    Model::Levels::Level* level = nullptr;
    Model::Tiles::BombTile* bombTile = nullptr;  // the level owns it
    std::optional<std::vector<Model::Tiles::BombTarget>> bombTargets;
    std::optional<Model::Tiles::BombTarget> currentBombTarget;
    Engine::Ref<View::Tiles::BombTileView> bombTileView;
    std::vector<View::InputBlock> inputBlocks;

    // Whether the bomb is followed by the next booster pair: known from the bomb once made,
    // else from its booster (the hammer and joker are the kinds that do not).
    bool spawnBoosters() const;
    Model::Boosters::BoosterName boosterName() const;
};

}  // namespace Tavorin::Tessaro::Game::Controller
