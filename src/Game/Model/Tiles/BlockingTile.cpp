#include "Game/Model/Tiles/BlockingTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

void BlockingTile::ComputeIsAccessible() {
    ComputeBaseIsAccessible();
    originalIsAccessible = isAccessible_;
    isAccessible_ = false;
    // Its view shows that it would be free (a lock ready for a key, for example).
    if (originalIsAccessible) OnUpdated.Invoke();
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
