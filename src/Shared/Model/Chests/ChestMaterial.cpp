/*
 * Turns a material text into its enum value, trying the two short forms before the exact names
 * known to EnumUtil.
 */
#include "Shared/Model/Chests/ChestMaterial.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

ChestMaterial ParseChestMaterial(std::string_view materialString) {
    if (materialString == "Wood") return ChestMaterial::Wooden;
    if (materialString == "Magic") return ChestMaterial::Magical;
    return EnumUtil::Parse<ChestMaterial>(materialString);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
