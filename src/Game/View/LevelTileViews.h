#pragma once
// The level screen's tile views, one per tile on the board, kept in a map from tile to view as
// they are made and let go, so a touch or a controller finds a tile's view without scanning the
// level view's children. A view stands for its tile while it is the level view's child named
// like the tile; a view renamed out of that (a solving, thrown or reshuffled-away view) is let
// go here, and the lookup checks it again, so whatever renames a view cannot leave it found.
// New views come from the stock of copies made ahead (TileViewStock) when it has them.
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "Engine/Scene/Ref.h"
#include "Game/View/TileViewStock.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::View {

class LevelView;

class LevelTileViews {
public:
    using Tile = Model::Tiles::Tile;
    using TileView = Tiles::TileView;

    static constexpr const char* TILES_TEMPLATE_PREFIX = "Tiles/";

    explicit LevelTileViews(LevelView& levelView) : levelView_(levelView) {}

    // The tile's view, made from the template "Tiles/<class>" when missing; placed in both cases.
    // A missing template, or one without a TileView, throws.
    TileView& Add(Tile& tile);
    // A tile on the board gets its view; a removed tile loses the one it has. Null when it has none.
    TileView* Update(Tile& tile);
    // The view standing for the tile, or null.
    TileView* Find(const Tile& tile) const;
    // The view no longer stands for its tile (destroyed, or renamed to make room for a new one).
    void Forget(const TileView& view);
    // Every view is gone with the level's; the stock stays for the next start.
    void Clear() { views_.clear(); }
    // In a frame with room: the stock made up toward what the last start took.
    void RefillStock();
    TileViewStock& stock() { return stock_; }
    // The view of the tile whose anchor is that cell, or null.
    TileView* AtPosition(int anchorX, int anchorY) const;
    // Every remaining tile's view recomputes its blocked look on its next update.
    void ResetShowAsBlocked();
    // Every remaining key tile drops its key once no lock is left (after a lock was removed).
    void MakeKeysDisappearIfRequired();
    // After the board settled without a controller: the views of single tiles cleared at once
    // go, tiles slipped in beneath others get theirs, and the tiles they lifted move up.
    void FollowSettledBoard();
    // Each tile with the view standing for it.
    void ForEach(const std::function<void(const Tile&, TileView&)>& visit) const;
    std::size_t count() const;

private:
    LevelView& levelView_;
    std::unordered_map<const Tile*, Engine::Ref<TileView>> views_;
    TileViewStock stock_;
};

}  // namespace Tavorin::Tessaro::Game::View
