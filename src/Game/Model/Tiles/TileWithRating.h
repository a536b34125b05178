/*
 * Pairs a tile with a rating so that lists of candidates can be ordered; equal ratings compare as
 * 0.
 */
#pragma once
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

struct TileWithRating {
    Tile* tile = nullptr;
    int rating = 0;
    // Ascending order of rating.
    static int Compare(const TileWithRating& a, const TileWithRating& b) { return (a.rating > b.rating) - (a.rating < b.rating); }
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
