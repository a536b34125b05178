/*
 * Holds two pair tiles with a rating to sort by. Compare returns -1, 0 or 1 without subtracting
 * ratings, so extreme values cannot overflow.
 */
#pragma once
#include "Game/Model/Tiles/PairTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

struct PairWithRating {
    PairTile* pairTile1 = nullptr;
    PairTile* pairTile2 = nullptr;
    int rating = 0;
    // Ascending order of rating.
    static int Compare(const PairWithRating& a, const PairWithRating& b) { return (a.rating > b.rating) - (a.rating < b.rating); }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
