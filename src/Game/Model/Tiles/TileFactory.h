#pragma once
// Creates tiles by class name or by their letter in level files. Every tile the game
// makes by name goes through here; a class is known once it is listed in TileFactory.cpp.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {

class TileFactory {
public:
    // Throws "Unknown tile class: <name>" for a class that is not listed.
    static std::unique_ptr<Tile> NewInstance(const std::string& name);
    // Throws "Unknown shortType: <code>" for a letter of no tile.
    static std::unique_ptr<Tile> NewInstanceByShortType(const std::string& shortType);
    // Throws "Unknown short type: <class>" for a class without a letter.
    static std::string GetShortType(const Tile& tile);
    static bool IsKnownClass(const std::string& name);
    // Every class it makes, by name.
    static std::vector<std::string> classNames();

    static const std::map<std::string, std::string>& shortTypesByType();
    static const std::map<std::string, std::string>& typesByShortType();
};

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
