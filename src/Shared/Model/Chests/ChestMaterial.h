#pragma once
// What a chest is made of. The area table keys its chest settings by it, so it stands on its
// own ahead of the chest records (which name it `Chest::Material`).
#include <array>
#include <string_view>

#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

enum class ChestMaterial { None, Wooden, Silver, Gold, Magical };

// "Wood" and "Magic" are accepted for Wooden and Magical; any other text must be a name.
// Throws std::invalid_argument for a text that names no material.
ChestMaterial ParseChestMaterial(std::string_view materialString);

}  // namespace Tavorin::Tessaro::Shared::Model::Chests

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Chests::ChestMaterial> {
    static constexpr std::array<std::string_view, 5> names = {"None", "Wooden", "Silver", "Gold", "Magical"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
