#pragma once
// Where a rain bomb would drop a tile: it wobbles from the moment it is shown.
#include "Game/View/Tiles/TileView.h"

namespace Tavorin::Tessaro::Game::View::Tiles {

class PreviewTileView : public TileView {
public:
    std::string wobbleAnimationClipName = "StandardTileAffected";

protected:
    void Start() override { CrossFadeAnimationClip(wobbleAnimationClipName, SELECT_CROSS_FADE); }
};

}  // namespace Tavorin::Tessaro::Game::View::Tiles
