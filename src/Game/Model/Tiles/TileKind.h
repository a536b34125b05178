#pragma once
// Kind tests for the tile tree at the price of a pointer comparison. A dynamic_cast walks
// the class tree and compares type names as strings, which the free rule and the dealer
// would pay thousands of times per move; here the answer is worked out once per concrete
// class and remembered. Model code runs on the main thread only.
#include <typeinfo>
#include <utility>
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {

template <typename T, typename Base>
T* TileAs(Base* tile) {
    if (!tile) return nullptr;
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*tile);
    for (const auto& [knownType, is] : known)
        if (knownType == type) return is ? static_cast<T*>(tile) : nullptr;
    T* result = dynamic_cast<T*>(tile);
    known.emplace_back(type, result != nullptr);
    return result;
}

template <typename T, typename Base>
bool TileIs(const Base& tile) {
    return TileAs<const T>(&tile) != nullptr;
}

}  // namespace Tavorin::Tessaro::Game::Model::Tiles
