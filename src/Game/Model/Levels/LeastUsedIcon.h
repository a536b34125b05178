#pragma once
// The icon a tile made during play takes: the one the board shows least often.
namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

// Among the level's icon range, the icon fewest remaining icon tiles show; the lowest on ties.
int LeastUsedIcon(const Level& level);

}  // namespace Tavorin::Tessaro::Game::Model::Levels
