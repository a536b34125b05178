#include "Game/Model/Tiles/TileFactory.h"

#include <stdexcept>

#include "Game/Model/Tiles/Floor2Tile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/GhostTile.h"
#include "Game/Model/Tiles/IceTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/Multi3Tile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/MovesChangerTile.h"
#include "Game/Model/Tiles/MultiTile.h"
#include "Game/Model/Tiles/PreviewTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
// TILE_FACTORY_INCLUDES

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Maker = std::function<std::unique_ptr<Tile>()>;

template <typename T>
std::pair<const std::string, Maker> Entry(const char* name) {
    return {name, [] { return std::unique_ptr<Tile>(std::make_unique<T>()); }};
}

const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        Entry<StandardTile>("StandardTile"),
        Entry<IceTile>("IceTile"),
        Entry<KeyTile>("KeyTile"),
        Entry<MovesChangerTile>("MovesChangerTile"),
        Entry<MultiTile>("MultiTile"),
        Entry<Multi3Tile>("Multi3Tile"),
        Entry<LockTile>("LockTile"),
        Entry<MultiBlockingTile>("MultiBlockingTile"),
        Entry<GhostTile>("GhostTile"),
        Entry<FloorTile>("FloorTile"),
        Entry<Floor2Tile>("Floor2Tile"),
        Entry<PreviewTile>("PreviewTile"),
        Entry<SingleTile>("SingleTile"),
        Entry<ViralSpawnTile>("ViralSpawnTile"),
        // TILE_FACTORY_ENTRIES
    };
    return makers;
}

// The letters of level files; "f" (a standard tile under fog) is the loader's own.
const std::map<std::string, std::string>& CodeTable() {
    static const std::map<std::string, std::string> table = {
        {"C", "MovesChangerTile"}, {"F", "FloorTile"},  {"g", "Floor2Tile"},        {"i", "IceTile"},
        {"k", "KeyTile"},          {"l", "LockTile"},   {"m", "MultiTile"},         {"M", "Multi3Tile"},
        {"n", "MultiBlockingTile"}, {"s", "StandardTile"}, {"w", "ViralSpawnTile"}, {"z", "SingleTile"},
        // BOOSTER_TILE_CODES
    };
    return table;
}

}  // namespace

const std::map<std::string, std::string>& TileFactory::typesByShortType() { return CodeTable(); }

const std::map<std::string, std::string>& TileFactory::shortTypesByType() {
    static const std::map<std::string, std::string> reversed = [] {
        std::map<std::string, std::string> result;
        for (const auto& [code, type] : CodeTable()) result.emplace(type, code);
        return result;
    }();
    return reversed;
}

bool TileFactory::IsKnownClass(const std::string& name) { return Makers().contains(name); }

std::unique_ptr<Tile> TileFactory::NewInstance(const std::string& name) {
    const auto& makers = Makers();
    const auto it = makers.find(name);
    if (it == makers.end()) throw std::invalid_argument("Unknown tile class: " + name);
    return it->second();
}

std::unique_ptr<Tile> TileFactory::NewInstanceByShortType(const std::string& shortType) {
    const auto& table = CodeTable();
    const auto it = table.find(shortType);
    if (it == table.end()) throw std::invalid_argument("Unknown shortType: " + shortType);
    return NewInstance(it->second);
}

std::string TileFactory::GetShortType(const Tile& tile) {
    const auto name = tile.shortClassName();
    const auto& types = shortTypesByType();
    const auto it = types.find(name);
    if (it == types.end()) throw std::invalid_argument("Unknown short type: " + name);
    return it->second;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
