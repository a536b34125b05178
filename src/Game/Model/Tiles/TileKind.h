#pragma once
// Kind tests for the tile and add-on trees at the price of a pointer comparison. A
// dynamic_cast walks the class tree and compares type names as strings, which the free
// rule, the dealer and every move would pay thousands of times; here the answer is worked
// out once per concrete class and remembered. Model code runs on the main thread only, and
// model code tests kinds with these, never with dynamic_cast or typeid comparisons.
#include <typeinfo>
#include <utility>
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {

template <typename T, typename Base>
T* TileAs(Base* tile) {
    if (!tile) return nullptr;
    // Scans meet long runs of one class (a board is mostly standard tiles): the last answer
    // first, then the list.
    static constinit const std::type_info* lastType = nullptr;
    static constinit bool lastIs = false;
    const std::type_info* type = &typeid(*tile);
    if (type == lastType) return lastIs ? static_cast<T*>(tile) : nullptr;
    static std::vector<std::pair<const std::type_info*, bool>> known;
    bool is = false;
    bool found = false;
    for (const auto& [knownType, knownIs] : known) {
        if (knownType != type) continue;
        is = knownIs;
        found = true;
        break;
    }
    if (!found) {
        is = dynamic_cast<T*>(tile) != nullptr;
        known.emplace_back(type, is);
    }
    lastType = type;
    lastIs = is;
    return is ? static_cast<T*>(tile) : nullptr;
}

template <typename T, typename Base>
bool TileIs(const Base& tile) {
    return TileAs<const T>(&tile) != nullptr;
}

// Of exactly that class, not of a class derived from it.
template <typename T, typename Base>
bool TileIsExactly(const Base& tile) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(tile);
    for (const auto& [knownType, is] : known)
        if (knownType == type) return is;
    const bool result = *type == typeid(T);
    known.emplace_back(type, result);
    return result;
}

// The tiles of that kind, in the order given.
template <typename T, typename Base>
std::vector<T*> OfKind(const std::vector<Base*>& tiles) {
    std::vector<T*> result;
    for (Base* tile : tiles)
        if (T* typed = TileAs<T>(tile)) result.push_back(typed);
    return result;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
