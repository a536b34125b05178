#pragma once
// The level's booster pairs. Until the beams and the booster slot land, a pair takes its
// place on the board at once: the model's spawner picks two tiles and replaces them, and the
// tile views follow the replacement.
#include <optional>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::Controller {

class BoosterController final : public BaseController {
public:
    // Spawns one pair, onto the given tiles when set.
    Engine::Routine SpawnNextBoosterPairCo(View::LevelView& levelView,
                                           std::optional<std::vector<Model::Tiles::Tile*>> manualBoosterTargetTiles);
};

}  // namespace Tavorin::Tessaro::Game::Controller
