#pragma once
// Turning tiles into single tiles in two steps: choosing the tiles at once, and replacing one
// chosen tile at a time later (when its activator lands on the level screen, or straight away
// headless). Bombs, the fixer add-on and the magic orbs all choose and replace through here,
// so the screen and headless play change the board the same way.
#include <vector>

#include "Game/Model/Tiles/TileReplacer.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {
class FixerAddOn;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class SingleTileReplacements {
public:
    // What a bomb's activators turn into single tiles: first the tiles left without a partner
    // (the partners of what the bomb took), then, for activators beyond those, whole random
    // pairs for the surplus rounded down to even. Tiles in `lowPrioTiles` are the last choice.
    static std::vector<Tiles::TileReplacer> ChooseForActivators(Level& level, int activatorsCount,
                                                                const std::vector<Tiles::Tile*>& lowPrioTiles);
    // Up to `count` (even) tiles as whole random pairs: the magic orbs at a level's start.
    static std::vector<Tiles::TileReplacer> ChooseRandomPairs(Level& level, int count);
    // The pair a solved fixer gives up on, or none (its tile then solves like a plain one).
    // The fixer's pair is marked so it is never offered again.
    static std::vector<Tiles::TileReplacer> ChooseForFixer(AddOns::FixerAddOn& fixer);

    // Puts one chosen single tile in place: an enclosure moves over when the single tile takes
    // it, the level hears of the replacement, and the board is validated. Keys are the
    // caller's: a key tile's key must be sent before its tile goes, and only once.
    static void ReplaceOne(Tiles::TileReplacer& replacer);
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
