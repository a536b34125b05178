#pragma once
// The gallery's tutorial page: the game started into map level 1 with tutorials switched on and
// a sample tutorial for it, played as the game plays its level-entry tutorials: the dim with its
// hole round a tile, the bubble and the pointing hand; a tap advances each step once it has
// shown for 1.2 s, and the last tap frees the board.
//
//   tessaro-gallery --page tutorial
namespace Tavorin::Tessaro::Tools::Gallery {

constexpr int kTutorialPageWidth = 540;
constexpr int kTutorialPageHeight = 960;

// Registers the game's scenes with the sample and loads the first one.
void BuildTutorialPage();

}  // namespace Tavorin::Tessaro::Tools::Gallery
