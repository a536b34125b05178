/*
 * Ties an add-on view to one tile view. Initialize stores the link before Attach, so overrides can
 * already use tile(); Detach clears it before destroying the object, so a repeated Detach only
 * logs.
 */
#include "Game/View/AddOns/AddOnView.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

void AddOnView::Initialize(Tiles::TileView* tileView) {
    if (!tileView) throw std::invalid_argument("tileView is null!");
    tileView_ = tileView;
    Attach();
}

void AddOnView::Detach() {
    if (!tileView_) {
        Engine::Services::Log().Info("tileView null on detach!");
        return;
    }
    tileView_.Reset();
    Engine::Destroy(&GetGameObject());
}

Model::Tiles::Tile* AddOnView::tile() const {
    const Tiles::TileView* view = tileView_.Get();
    return view ? view->tile() : nullptr;
}

}  // namespace Tavorin::Tessaro::Game::View::AddOns
