#pragma once
// Base of the views of the add-ons laid over a tile (fog, enclosure, fixer, moves, time,
// infection). A tile view makes one from "AddOns/<add-on class>" as its child "AddOn" and
// drives it: Initialize when attached, PerformUpdate after each tile update, PerformSolved
// when the tile is solved, Detach when the tile lost its add-on, DestroyVisibleChildren when
// the tile view goes. The base draws nothing and never takes over a solve.
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::View::AddOns {

class AddOnView : public Shared::View::BaseView {
public:
    // The face an add-on lays over its tile, and the add-on's icon or badge.
    struct Parts {
        static constexpr const char* TILE_SET = "TileSet";
        static constexpr const char* ICON = "Icon";
    };
    // Throws "tileView is null!" without a view; else remembers it and attaches.
    void Initialize(Tiles::TileView* tileView);
    virtual void Attach() {}
    // Forgets the tile view and destroys this view's object.
    virtual void Detach();
    virtual void PerformUpdate() {}
    // True when this view handled the solve and the tile view's own presentation is skipped.
    virtual bool PerformSolved(Model::Tiles::Tile* /*causer*/) { return false; }
    virtual void DestroyVisibleChildren() {}

    Tiles::TileView* tileView() const { return tileView_.Get(); }
    // The tile view's tile, or null when the tile view is gone.
    Model::Tiles::Tile* tile() const;

private:
    Engine::Ref<Tiles::TileView> tileView_;
};

}  // namespace Tavorin::Tessaro::Game::View::AddOns
