#include "Game/View/AddOns/EnclosedAddOnView.h"

#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/Model/Tiles/TileKind.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Game::View::AddOns {

namespace {
Model::AddOns::EnclosedAddOn* EnclosureOf(Model::Tiles::Tile* tile) {
    return tile ? Model::Tiles::TileAs<Model::AddOns::EnclosedAddOn>(tile->addOn()) : nullptr;
}
}  // namespace

void EnclosedAddOnView::Awake() {
    // The fence's own picture only serves as the tile's blocked face.
    if (auto* renderer = GetGameObject().GetComponent<Engine::SpriteRenderer>()) {
        blockedSprite_ = renderer->sprite;
        renderer->SetEnabled(false);
    }
}

void EnclosedAddOnView::Attach() {
    Model::Tiles::Tile* carrier = tile();
    Engine::Services::Log().Info((carrier ? carrier->ToString() : std::string()) + " EnclosedAddOnView Attach");
    level_ = LevelHandle::Of(carrier ? carrier->level() : nullptr);
    if (Tiles::TileView* view = tileView()) {
        view->accessibleTileSprite = blockedSprite_;
        view->blockedTileSprite = blockedSprite_;
        view->activatedTileSprite = activatedSprite;
        view->activatedBlockedTileSprite = activatedSprite;
    }
}

void EnclosedAddOnView::PerformUpdate() {
    Model::Tiles::Tile* carrier = tile();
    Model::AddOns::EnclosedAddOn* enclosure = EnclosureOf(carrier);
    if (!enclosure || revealing_ || revealQueued_ || !enclosure->CanReveal()) return;
    LevelView* levelView = LevelView::instance();
    if (!levelView) return;
    revealQueued_ = true;
    levelView->QueueFinishableCoroutine(RevealOnUpdateCo(this, carrier, level_), "EnclosedAddOnView.RevealOnUpdateCo");
}

Engine::Routine EnclosedAddOnView::RevealOnUpdateCo(Engine::Ref<EnclosedAddOnView> view, Model::Tiles::Tile* tile,
                                                    LevelHandle level) {
    // The board's views are made and hidden in one frame, then shown tile by tile: a fence that
    // can open at once waits until its tile is in sight, so the player sees it burst instead
    // of finding it gone.
    // A view that stays hidden (a tile taken off screen by something else) must not hold the
    // level's queue: after the length of the burst and a second it opens unseen.
    const double giveUpAt = Engine::Time::GameTime() + REVEAL_DURATION + 1;
    do co_await Engine::NextFrame{};
    while (level && view && !view.Get()->GetGameObject().ActiveInHierarchy() && Engine::Time::GameTime() < giveUpAt);
    if (!level) co_return;
    if (view && !view.Get()->GetGameObject().ActiveInHierarchy())
        Engine::Services::Log().Warning((tile ? tile->ToString() : std::string("(no tile)")) +
                                        " fence view still hidden - opening it unseen");
    if (EnclosedAddOnView* live = view.Get()) live->Reveal("Update");
    co_await Engine::WaitForSeconds{REMOVE_DELAY};
    // The tile belongs to its level: once the level has gone there is nothing to open.
    if (!level) co_return;
    if (EnclosureOf(tile)) {
        tile->RemoveAddOn<Model::AddOns::EnclosedAddOn>();
        tile->TriggerUpdated();
    }
    TriggerOtherReveals(level);
}

void EnclosedAddOnView::Reveal(const std::string& reason) {
    if (revealing_) return;
    revealing_ = true;
    Model::Tiles::Tile* carrier = tile();
    Tiles::TileView* view = tileView();
    if (!view || !carrier) {
        Engine::Services::Log().Info((carrier ? carrier->ToString() : std::string("(no tile)")) +
                                     " gone => NOT revealing enclosed due to " + reason);
        TriggerOtherReveals(level_);
        return;
    }
    Engine::Services::Log().Info(carrier->ToString() + " ok => revealing enclosed due to " + reason);
    view->PlayEffect(revealAnimation, REVEAL_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
    carrier->TriggerUpdated();
}

void EnclosedAddOnView::TriggerOtherReveals(const LevelHandle& level) {
    Model::Levels::Level* live = level.Get();
    if (!live) return;
    for (Model::Tiles::Tile* other : std::vector<Model::Tiles::Tile*>(live->remainingTiles()))
        if (EnclosureOf(other)) other->TriggerUpdated();
}

void EnclosedAddOnView::Detach() {
    Model::Tiles::Tile* carrier = tile();
    Engine::Services::Log().Info((carrier ? carrier->ToString() : std::string()) + " EnclosedAddOnView Detach");
    if (Tiles::TileView* view = tileView()) view->ResetOriginalTileSprites();
    Reveal("Detach");
    AddOnView::Detach();
}

}  // namespace Tavorin::Tessaro::Game::View::AddOns
