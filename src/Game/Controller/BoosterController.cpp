#include "Game/Controller/BoosterController.h"

#include "Game/Model/Levels/BoosterTilesSpawner.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/TileReplacer.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::Controller {

Engine::Routine BoosterController::SpawnNextBoosterPairCo(View::LevelView& levelView,
                                                          std::optional<std::vector<Model::Tiles::Tile*>> manualBoosterTargetTiles) {
    Model::Levels::Level* level = levelView.level();
    if (!level || !level->supportsBoosters() || !level->booster()) co_return;
    View::InputBlock block(levelView);
    const auto replacers =
        level->boosterTilesSpawner().Spawn(level->booster(), manualBoosterTargetTiles ? &*manualBoosterTargetTiles : nullptr);
    for (auto replacer : replacers) replacer.Replace(true);
    co_await Engine::NextFrame{};
}

}  // namespace Tavorin::Tessaro::Game::Controller
