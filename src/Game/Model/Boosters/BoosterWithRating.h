#pragma once

namespace Tavorin::Tessaro::Game::Model::Boosters {

class Booster;

// A booster pair the level will spawn, with the rating drawn for it.
struct BoosterWithRating {
    Booster* booster = nullptr;
    int rating = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
