/*
 * Turns class names and level-file letters into new tiles, and tiles back into letters. Makers
 * maps a class name to a function that builds the class, and CodeTable maps a letter to a class
 * name; creation by letter goes through both. The reverse table is derived from CodeTable, so a
 * letter is entered in one place only. The tables are built on first use and not changed
 * afterwards. An unknown name or letter throws std::invalid_argument instead of giving a null
 * tile.
 */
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
#include "Game/Model/Tiles/BreakerBoosterTile.h"
#include "Game/Model/Tiles/FixerBoosterTile.h"
#include "Game/Model/Tiles/HorizontalBoosterTile.h"
#include "Game/Model/Tiles/Horizontal2BoosterTile.h"
#include "Game/Model/Tiles/MagnetBoosterTile.h"
#include "Game/Model/Tiles/MovesBoosterTile.h"
#include "Game/Model/Tiles/RainBoosterTile.h"
#include "Game/Model/Tiles/SwitchBoosterTile.h"
#include "Game/Model/Tiles/TimeBoosterTile.h"
#include "Game/Model/Tiles/VerticalBoosterTile.h"
#include "Game/Model/Tiles/Vertical2BoosterTile.h"
#include "Game/Model/Tiles/BreakerBombTile.h"
#include "Game/Model/Tiles/FixerBombTile.h"
#include "Game/Model/Tiles/HammerBombTile.h"
#include "Game/Model/Tiles/HorizontalBombTile.h"
#include "Game/Model/Tiles/Horizontal2BombTile.h"
#include "Game/Model/Tiles/JokerBombTile.h"
#include "Game/Model/Tiles/MagnetBombTile.h"
#include "Game/Model/Tiles/MovesBombTile.h"
#include "Game/Model/Tiles/RainBombTile.h"
#include "Game/Model/Tiles/SwitchBombTile.h"
#include "Game/Model/Tiles/TimeBombTile.h"
#include "Game/Model/Tiles/VerticalBombTile.h"
#include "Game/Model/Tiles/Vertical2BombTile.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
namespace {

using Maker = std::function<std::unique_ptr<Tile>()>;

// The lambda captures nothing, as the class is fixed by the template argument:
// Entry<IceTile>("IceTile") yields a function that makes a new IceTile at each call. The string
// must equal the class's short name, because Tile::CreatePartner looks classes up by
// shortClassName.
template <typename T>
std::pair<const std::string, Maker> Entry(const char* name) {
    return {name, [] { return std::unique_ptr<Tile>(std::make_unique<T>()); }};
}

const std::map<std::string, Maker>& Makers() {
    // A local static is built at the first call, so the table is ready even for code that runs
    // during static initialisation. A class left out here cannot be made by name or by letter, and
    // the base CreatePartner throws for it. If a name were listed twice, the map would keep the
    // first entry.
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
        Entry<BreakerBoosterTile>("BreakerBoosterTile"),
        Entry<FixerBoosterTile>("FixerBoosterTile"),
        Entry<HorizontalBoosterTile>("HorizontalBoosterTile"),
        Entry<Horizontal2BoosterTile>("Horizontal2BoosterTile"),
        Entry<MagnetBoosterTile>("MagnetBoosterTile"),
        Entry<MovesBoosterTile>("MovesBoosterTile"),
        Entry<RainBoosterTile>("RainBoosterTile"),
        Entry<SwitchBoosterTile>("SwitchBoosterTile"),
        Entry<TimeBoosterTile>("TimeBoosterTile"),
        Entry<VerticalBoosterTile>("VerticalBoosterTile"),
        Entry<Vertical2BoosterTile>("Vertical2BoosterTile"),
        Entry<BreakerBombTile>("BreakerBombTile"),
        Entry<FixerBombTile>("FixerBombTile"),
        Entry<HammerBombTile>("HammerBombTile"),
        Entry<HorizontalBombTile>("HorizontalBombTile"),
        Entry<Horizontal2BombTile>("Horizontal2BombTile"),
        Entry<JokerBombTile>("JokerBombTile"),
        Entry<MagnetBombTile>("MagnetBombTile"),
        Entry<MovesBombTile>("MovesBombTile"),
        Entry<RainBombTile>("RainBombTile"),
        Entry<SwitchBombTile>("SwitchBombTile"),
        Entry<TimeBombTile>("TimeBombTile"),
        Entry<VerticalBombTile>("VerticalBombTile"),
        Entry<Vertical2BombTile>("Vertical2BombTile"),
    };
    return makers;
}

// The letters of level files; "f" (a standard tile under fog) is the loader's own.
const std::map<std::string, std::string>& CodeTable() {
    // Case matters: "m" is a MultiTile and "M" a Multi3Tile. Each class named here must also be in
    // Makers, or creating a tile by its letter throws. GhostTile, PreviewTile, FixerBoosterTile,
    // TimeBoosterTile and the bombs have no letter, so GetShortType throws for them.
    static const std::map<std::string, std::string> table = {
        {"C", "MovesChangerTile"}, {"F", "FloorTile"},  {"g", "Floor2Tile"},        {"i", "IceTile"},
        {"k", "KeyTile"},          {"l", "LockTile"},   {"m", "MultiTile"},         {"M", "Multi3Tile"},
        {"n", "MultiBlockingTile"}, {"s", "StandardTile"}, {"w", "ViralSpawnTile"}, {"z", "SingleTile"},
        {"b", "BreakerBoosterTile"}, {"B", "MagnetBoosterTile"}, {"c", "MovesBoosterTile"},
        {"h", "HorizontalBoosterTile"}, {"H", "Horizontal2BoosterTile"}, {"r", "RainBoosterTile"},
        {"S", "SwitchBoosterTile"}, {"v", "VerticalBoosterTile"}, {"V", "Vertical2BoosterTile"},
    };
    return table;
}

}  // namespace

const std::map<std::string, std::string>& TileFactory::typesByShortType() { return CodeTable(); }

const std::map<std::string, std::string>& TileFactory::shortTypesByType() {
    static const std::map<std::string, std::string> reversed = [] {
        std::map<std::string, std::string> result;
        // emplace keeps the first entry for a class. If a class were given two letters, the one
        // that sorts first would win, with capitals before lower case.
        for (const auto& [code, type] : CodeTable()) result.emplace(type, code);
        return result;
    }();
    return reversed;
}

bool TileFactory::IsKnownClass(const std::string& name) { return Makers().contains(name); }

std::vector<std::string> TileFactory::classNames() {
    std::vector<std::string> names;
    // The map is sorted, so the names come out in byte order however the entries are listed:
    // Horizontal2BombTile stands before HorizontalBombTile.
    for (const auto& [name, maker] : Makers()) names.push_back(name);
    return names;
}

std::unique_ptr<Tile> TileFactory::NewInstance(const std::string& name) {
    const auto& makers = Makers();
    const auto it = makers.find(name);
    if (it == makers.end()) throw std::invalid_argument("Unknown tile class: " + name);
    // Each call builds a new tile that the caller owns; it belongs to no level until one adopts
    // it.
    return it->second();
}

std::unique_ptr<Tile> TileFactory::NewInstanceByShortType(const std::string& shortType) {
    const auto& table = CodeTable();
    const auto it = table.find(shortType);
    if (it == table.end()) throw std::invalid_argument("Unknown shortType: " + shortType);
    // For "z" the table gives "SingleTile", which is then built by name. "f" is not in the table
    // and has already thrown above, so the loader must handle it before calling.
    return NewInstance(it->second);
}

std::string TileFactory::GetShortType(const Tile& tile) {
    // Only the class decides the letter: a StandardTile gives "s" with or without an add-on.
    const auto name = tile.shortClassName();
    const auto& types = shortTypesByType();
    const auto it = types.find(name);
    if (it == types.end()) throw std::invalid_argument("Unknown short type: " + name);
    return it->second;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
