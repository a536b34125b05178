/*
 * Dresses a tile view in the add-on's sprites while the add-on is attached, and starts the move
 * bonus when that tile is solved. Awake reads the accessible sprite from the add-on's own face, so
 * it has to run before Attach hands that sprite on. Detach has the tile view restore its original
 * sprites.
 */
#include "Game/View/AddOns/MoveAddOnView.h"

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/Tiles/MovesBombTileController.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

void MoveAddOnView::Awake() {
    tileSetChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::TILE_SET);
    iconChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::ICON);
    // Without a face or a renderer the sprite name stays empty, and Attach passes it on as it is.
    if (Engine::GameObject* face = tileSetChild_.Get())
        if (auto* renderer = face->GetComponent<Engine::SpriteRenderer>()) tileSetSprite_ = renderer->sprite;
}

void MoveAddOnView::Attach() {
    if (Tiles::TileView* view = tileView()) {
        view->accessibleTileSprite = tileSetSprite_;
        view->blockedTileSprite = blockedSprite;
    }
    // The tile's own face shows the add-on's faces; the add-on keeps only its badge.
    if (Engine::GameObject* face = tileSetChild_.Get()) face->SetActive(false);
}

void MoveAddOnView::Detach() {
    if (Tiles::TileView* view = tileView()) view->ResetOriginalTileSprites();
    AddOnView::Detach();
}

// Does its work as a side effect: false comes back on both paths, with or without a payment.
bool MoveAddOnView::PerformSolved(Model::Tiles::Tile* /*causer*/) {
    Model::Tiles::Tile* carrier = tile();
    if (!carrier || !Model::Tiles::TileAs<Model::AddOns::MoveAddOn>(carrier->addOn())) return false;
    Engine::Services::Log().Info(carrier->ToString() + " solved with move add-on");
    // Paid through the tile view's moves bonus, so the add-on leaves with its payment.
    if (Tiles::TileView* view = tileView()) view->GiveMovesBonusOnSolve(true);
    return false;
}

}  // namespace Tavorin::Tessaro::Game::View::AddOns
