#pragma once
// Copying an add-on onto a tile that replaces its carrier. Each add-on kind accepts only some
// tile classes; a replacement of another class simply goes without it instead of failing.
#include <stdexcept>

#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {

// True when `target` now carries a copy of `addOn`; false when the target already has one
// or its class does not accept this kind (the copy is then skipped).
inline bool CopyToIfAccepted(const AddOn& addOn, Tiles::Tile& target) {
    if (target.addOn()) return false;
    try {
        addOn.CopyTo(target);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
