#include "Main/View/MainAssetsManager.h"

namespace Tavorin::Tessaro::Main::View {

std::string MainAssetsManager::GetSprite(Group group, const std::string& spriteName) {
    return GetSprite(Shared::Model::EnumUtil::Name(group) + "/" + spriteName);
}

std::string MainAssetsManager::CharacterPath(const std::string& boosterName) {
    return Shared::Model::EnumUtil::Name(Group::AnimatedCharacters) + "/" + boosterName + "Character";
}

}  // namespace Tavorin::Tessaro::Main::View
