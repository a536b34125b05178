#pragma once
// Counts every add-on laid on a tile or taken off one, in any level. A remembered answer about
// the add-ons of a level's tiles holds while this count and the level's tiles stay the same.
// Model code runs on the main thread only.
#include <cstddef>

namespace Tavorin::Tessaro::Game::Model::Tiles {

class AddOnChanges {
public:
    static std::size_t count() { return count_; }
    // Only Tile calls this, as an add-on comes or goes.
    static void Count() { ++count_; }

private:
    static inline std::size_t count_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
