#include "Game/Model/Tiles/SingleTile.h"

#include "Game/Model/Levels/Layer.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

bool BlocksSingleTile(const Tile* tile) {
    return tile && !tile->removed() && tile->opaque() && tile->requiredSolveCount != 0;
}

}  // namespace

bool SingleTile::isAccessibleIgnoringSolvedTiles() const {
    CheckLayerAndNextLayer();
    if (!isFullyVisible_) return false;
    const auto* own = layer();
    if (!own) return true;
    const bool blockedLeft = BlocksSingleTile(own->GetCell(x() - 1, y())) || BlocksSingleTile(own->GetCell(x() - 1, y() + 1));
    const bool blockedRight = BlocksSingleTile(own->GetCell(x() + 2, y())) || BlocksSingleTile(own->GetCell(x() + 2, y() + 1));
    return !(blockedLeft && blockedRight);
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
