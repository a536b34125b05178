#pragma once
// A wrench badge on a tile. Solving the tile fixes the worst-placed pair of the board: two
// activators rise from the solved tile and turn that pair into single tiles. The tile's own
// solve presentation plays as usual.
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Game/Controller/SingleTilesController.h"
#include "Game/View/AddOns/AddOnView.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

class FixerAddOnView final : public AddOnView {
public:
    bool PerformSolved(Model::Tiles::Tile* causer) override;
    // True once this fixer has fixed (or found nothing to fix): it acts once.
    bool used() const { return used_; }

private:
    static Engine::Routine FixCo(Engine::Ref<Controller::SingleTilesController> controller,
                                 Controller::SingleTilesController::Activators activators,
                                 std::vector<Model::Tiles::TileReplacer> replacers);

    bool used_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::AddOns
