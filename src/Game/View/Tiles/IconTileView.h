#pragma once
// Base of the views of icon tiles: the tile's dealt icon from the shared icon set, and a pair
// solve handed to the icon tile controller (fade, slide, sound).
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class IconTileView : public TileView {
public:
    static constexpr float PAIR_SOLVE_DURATION = 0.7f;

    void PerformSolved(Tile* causer) override;
    // "IconSet01_" and the icon number with at least two digits, "_blocked" while dimmed.
    std::string GetIconSprite() const override;
    // The sprite name asked of the icon set, before the lookup.
    static std::string IconSpriteName(int iconNumber, bool blocked);

protected:
    // The icon tile presentation; the add-on view is asked exactly once per solve.
    void PerformIconSolved(Tile* causer);
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
