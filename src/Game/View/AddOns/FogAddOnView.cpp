/*
 * Lays a fog face over a tile by switching off the tile view's own face and its extra children.
 * Attach hides them, PerformUpdate hides the extras again and picks the fog sprite by the
 * activated state, and Detach shows everything, plays the reveal and ends in the base Detach. A
 * fully covered tile gets neither the sprite change nor the reveal effect.
 */
#include "Game/View/AddOns/FogAddOnView.h"

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/Tiles/KeyTileView.h"
#include "Game/View/Tiles/SingleTileView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

namespace {
void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void FogAddOnView::ShowDynamicTileViewItems(bool show) {
    Tiles::TileView* view = tileView();
    if (!view) return;
    SetActive(view->iconChild(), show);
    // The casts give null for other kinds of tile view, for which only the common icon is
    // switched.
    if (auto* single = dynamic_cast<Tiles::SingleTileView*>(view)) {
        SetActive(single->sparcleChild(), show);
        SetActive(single->counterChild(), show);
    }
    if (auto* key = dynamic_cast<Tiles::KeyTileView*>(view)) {
        SetActive(key->squirrelIconChild(), show);
        SetActive(key->squirrelIconBackChild(), show);
    }
}

void FogAddOnView::Attach() {
    tileSetChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::TILE_SET);
    iconChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::ICON);
    // This is the tile view's own face; tileSetChild_ is the fog's face and stays as it is.
    if (Tiles::TileView* view = tileView()) SetActive(view->tileSetChild(), false);
    ShowDynamicTileViewItems(false);
}

void FogAddOnView::PerformUpdate() {
    // The tile view's own update may have shown them again.
    ShowDynamicTileViewItems(false);
    Model::Tiles::Tile* carrier = tile();
    Tiles::TileView* view = tileView();
    if (!carrier || !view) return;
    // The layer check comes before the covered state is read, here and in Reveal. A covered tile
    // keeps its last fog sprite.
    carrier->CheckLayerAndNextLayer();
    if (carrier->isFullyCovered()) return;
    if (Engine::GameObject* icon = iconChild_.Get())
        if (auto* renderer = icon->GetComponent<Engine::SpriteRenderer>())
            renderer->sprite = view->activated() ? activatedFogSprite : fogSprite;
}

void FogAddOnView::Reveal(const std::string& reason) {
    Model::Tiles::Tile* carrier = tile();
    Tiles::TileView* view = tileView();
    if (!carrier || !view) return;
    carrier->CheckLayerAndNextLayer();
    if (carrier->isFullyCovered()) return;
    Engine::Services::Log().Info(carrier->ToString() + " " + reason + " - playing reveal animation");
    // Played through the tile view, since Detach goes on to destroy this view's own object.
    view->PlayEffect(revealAnimation, REVEAL_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
}

void FogAddOnView::Detach() {
    Model::Tiles::Tile* carrier = tile();
    Engine::Services::Log().Info((carrier ? carrier->ToString() : std::string()) + " AddOn Detach");
    if (Tiles::TileView* view = tileView()) SetActive(view->tileSetChild(), true);
    // The tile view's update that follows a detach corrects what should stay hidden.
    ShowDynamicTileViewItems(true);
    // Must come before the base Detach, which clears the link to the tile view; afterwards tile()
    // and tileView() give null and Reveal would return without playing anything.
    Reveal("Detach");
    AddOnView::Detach();
}

void FogAddOnView::DestroyVisibleChildren() {
    // A child may be gone already, so each is checked first. Resetting the references makes a
    // second call harmless and lets a later PerformUpdate skip the icon.
    for (Engine::Ref<Engine::GameObject>* child : {&iconChild_, &tileSetChild_}) {
        if (Engine::GameObject* object = child->Get()) Engine::Destroy(object);
        child->Reset();
    }
}

}  // namespace Tavorin::Tessaro::Game::View::AddOns
