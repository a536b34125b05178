#include "Game/View/Tiles/BoosterTileView.h"

#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/IconTileController.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Tiles/BoosterTile.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

Model::Tiles::BoosterTile* BoosterTileView::boosterTile() const { return dynamic_cast<Model::Tiles::BoosterTile*>(tile()); }

void BoosterTileView::PerformSolved(Tile* causer) {
    Model::Tiles::BoosterTile* self = boosterTile();
    if (!self || !dynamic_cast<Model::Tiles::BoosterTile*>(causer)) {
        PerformBaseSolved(causer);
        return;
    }
    // A pair solve solves the selected tile with its partner as causer and the partner with
    // itself: only the first arms the bomb.
    if (causer != self)
        if (auto* booster = Model::Boosters::Booster::FindByName(self->boosterName())) booster->SpawnBomb();
    if (self->solved())
        if (auto* controller = Controller::ControllerSingletons::TryInstance<Controller::Tiles::IconTileController>())
            controller->PerformSolved(*this, causer, PAIR_SOLVE_DURATION);
    if (self->removed()) Invoke("Destroy", [this] { Destroy(); }, PAIR_SOLVE_DURATION);
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
