/*
 * Shows the add-on's sprites on the tile view while attached and starts one payout flight when the
 * tile is solved. Awake stores the face's sprite, Attach lends it and the blocked sprite to the
 * tile view, and Detach has the original sprites restored. PerformSolved pays through PayClock,
 * which is public, and its paid_ flag stops a second flight.
 */
#include "Game/View/AddOns/TimeAddOnView.h"

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/TimeBombTileController.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

void TimeAddOnView::Awake() {
    tileSetChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::TILE_SET);
    if (Engine::GameObject* face = tileSetChild_.Get())
        if (auto* renderer = face->GetComponent<Engine::SpriteRenderer>()) tileSetSprite_ = renderer->sprite;
}

void TimeAddOnView::Attach() {
    Model::Tiles::Tile* carrier = tile();
    // A missing tile is allowed here and costs only the name in the log line.
    Engine::Services::Log().Info((carrier ? carrier->ToString() : std::string()) + " TimeAddOnView Attach");
    if (Tiles::TileView* view = tileView()) {
        view->accessibleTileSprite = tileSetSprite_;
        view->blockedTileSprite = blockedSprite;
    }
    if (Engine::GameObject* face = tileSetChild_.Get()) face->SetActive(false);
}

void TimeAddOnView::Detach() {
    Model::Tiles::Tile* carrier = tile();
    Engine::Services::Log().Info((carrier ? carrier->ToString() : std::string()) + " TimeAddOnView Detach");
    if (Tiles::TileView* view = tileView()) view->ResetOriginalTileSprites();
    AddOnView::Detach();
}

bool TimeAddOnView::PerformSolved(Model::Tiles::Tile* /*causer*/) {
    Model::Tiles::Tile* carrier = tile();
    // A tile whose add-on is gone or of another type pays nothing.
    if (!carrier || !Model::Tiles::TileAs<Model::AddOns::TimeAddOn>(carrier->addOn())) return false;
    Engine::Services::Log().Info(carrier->ToString() + " solved with time add-on");
    // The add-on leaves with its payment, so nothing pays it twice.
    if (PayClock()) carrier->RemoveAddOn<Model::AddOns::TimeAddOn>();
    return false;
}

bool TimeAddOnView::PayClock() {
    if (paid_) return false;
    auto* controller = Controller::ControllerSingletons::TryInstance<Controller::Tiles::TimeBombTileController>();
    LevelView* levelView = LevelView::instance();
    // With no controller or level view paid_ stays false, so a later call can still pay.
    if (!controller || !levelView) return false;
    // Set before the routine starts, so a call made while it runs is already refused.
    paid_ = true;
    levelView->StartPayOutCoroutine(controller->SolveTimeAddOnCo(this), "TimeBombTileController.SolveTimeAddOnCo");
    return true;
}

}  // namespace Tavorin::Tessaro::Game::View::AddOns
