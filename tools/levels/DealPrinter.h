#pragma once
// Prints a dealt board, layer by layer, as a grid of half-tile cells. A tile's label stands
// in its top-left cell and its other three cells stay blank; empty cells show a dot.
//
// Labels: a standard tile shows its icon ("07"); other icon tiles put their level-file
// letter before it ("k07" key, "i07" ice, "m07" multi, "M07" multi-3, "C07" moves changer);
// every other kind shows its letter, with the solves it still needs for locks and
// multi-blocking tiles ("l3", "n6"); "??" is an icon tile without an icon.
//
// This output is read by scripts: change it only together with them.
#include <ostream>
#include <string>

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Tools::Levels {

std::string TileLabel(const Game::Model::Tiles::Tile& tile);
void PrintDeal(const Game::Model::Levels::Level& level, std::ostream& out);

}  // namespace Tavorin::Tessaro::Tools::Levels
