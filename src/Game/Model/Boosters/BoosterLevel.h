#pragma once

namespace Tavorin::Tessaro::Game::Model::Boosters {

// One upgrade level of a booster: what it saves the player and the card total that reaches it.
struct BoosterLevel {
    float movesSavedCount = 0;
    float timeSaved = 0;
    int cards = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
