#include "Game/View/Tiles/IconTileView.h"

#include <cstdio>

#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/IconTileController.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Main/View/MainAssetsManager.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

std::string IconTileView::IconSpriteName(int iconNumber, bool blocked) {
    char number[16];  // room for any int, so nothing is cut
    std::snprintf(number, sizeof number, "%02d", iconNumber);
    return std::string("IconSet01_") + number + (blocked ? "_blocked" : "");
}

std::string IconTileView::GetIconSprite() const {
    const auto* iconTile = dynamic_cast<const Model::Tiles::IconTile*>(tile());
    if (!iconTile || iconTile->iconNumber < 0) return TileView::GetIconSprite();
    auto* assets = Main::View::MainAssetsManager::instance();
    return assets ? assets->GetSprite(Main::View::MainAssetsManager::Group::Icons, IconSpriteName(iconTile->iconNumber, showAsBlocked))
                  : std::string{};
}

void IconTileView::PerformSolved(Tile* causer) { PerformIconSolved(causer); }

void IconTileView::PerformIconSolved(Tile* causer) {
    if (PerformSolvedViaAddOn(causer)) return;
    Tile* self = tile();
    if (!self) return;
    if (dynamic_cast<Model::Tiles::IconTile*>(causer)) {
        if (self->solved()) {
            if (auto* controller = Controller::ControllerSingletons::TryInstance<Controller::Tiles::IconTileController>())
                controller->PerformSolved(*this, causer, PAIR_SOLVE_DURATION);
        }
        if (self->removed()) Invoke("Destroy", [this] { Destroy(); }, PAIR_SOLVE_DURATION);
        return;
    }
    // Solved by a bomb, a lock or nothing: the base presentation, without asking the add-on
    // view a second time (one that acts and answers false would act twice).
    PerformBaseSolvedPresentation();
}

}  // namespace Tavorin::Tessaro::Game::View::Tiles
