/*
 * Turns a class name or a level-file letter into a new add-on, and an add-on back into its letter.
 * Letters are first resolved to a class name, so both ways of creating end in the same maker
 * lookup. The tables are built on first use and not changed afterwards; a new kind needs an entry
 * in both Makers and CodeTable.
 */
#include "Game/Model/AddOns/AddOnFactory.h"

#include <functional>
#include <stdexcept>

#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/AddOns/FixerAddOn.h"
#include "Game/Model/AddOns/FogAddOn.h"
#include "Game/Model/AddOns/MoveAddOn.h"
#include "Game/Model/AddOns/TimeAddOn.h"
#include "Game/Model/AddOns/ViralAddOn.h"

namespace Tavorin::Tessaro::Game::Model::AddOns {
namespace {

using Maker = std::function<std::unique_ptr<AddOn>(Tiles::Tile&)>;

// `name` must equal the short class name of T, because AddOn::CopyTo looks the maker up by that
// name.
template <typename T>
std::pair<const std::string, Maker> Entry(const char* name) {
    return {name, [](Tiles::Tile& tile) { return std::unique_ptr<AddOn>(std::make_unique<T>(tile)); }};
}

const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = {
        Entry<EnclosedAddOn>("EnclosedAddOn"), Entry<FixerAddOn>("FixerAddOn"), Entry<FogAddOn>("FogAddOn"),
        Entry<MoveAddOn>("MoveAddOn"),         Entry<TimeAddOn>("TimeAddOn"),   Entry<ViralAddOn>("ViralAddOn"),
    };
    return makers;
}

// Case matters here: "F" is the fixer and "f" the fog.
const std::map<std::string, std::string>& CodeTable() {
    static const std::map<std::string, std::string> table = {
        {"e", "EnclosedAddOn"}, {"F", "FixerAddOn"}, {"f", "FogAddOn"},
        {"m", "MoveAddOn"},     {"t", "TimeAddOn"},  {"v", "ViralAddOn"},
    };
    return table;
}

}  // namespace

const std::map<std::string, std::string>& AddOnFactory::typesByShortType() { return CodeTable(); }

// Derived from CodeTable so that the two directions cannot drift apart. Were a class listed under
// two letters, emplace would keep the first in key order.
const std::map<std::string, std::string>& AddOnFactory::shortTypesByType() {
    static const std::map<std::string, std::string> reversed = [] {
        std::map<std::string, std::string> result;
        for (const auto& [code, type] : CodeTable()) result.emplace(type, code);
        return result;
    }();
    return reversed;
}

std::unique_ptr<AddOn> AddOnFactory::NewInstance(const std::string& name, Tiles::Tile& tile) {
    const auto& makers = Makers();
    const auto it = makers.find(name);
    if (it == makers.end()) throw std::invalid_argument("Unknown add-on class: " + name);
    // The maker runs the kind's constructor, which throws if it does not accept the tile.
    return it->second(tile);
}

std::unique_ptr<AddOn> AddOnFactory::NewInstanceByShortType(const std::string& shortType, Tiles::Tile& tile) {
    const auto& table = CodeTable();
    const auto it = table.find(shortType);
    if (it == table.end()) throw std::invalid_argument("Unknown addOn shortType: " + shortType);
    return NewInstance(it->second, tile);
}

std::string AddOnFactory::GetShortType(const AddOn& addOn) {
    const auto name = addOn.shortClassName();
    const auto& types = shortTypesByType();
    const auto it = types.find(name);
    if (it == types.end()) throw std::invalid_argument("Unknown short type: " + name);
    return it->second;
}

}  // namespace Tavorin::Tessaro::Game::Model::AddOns
