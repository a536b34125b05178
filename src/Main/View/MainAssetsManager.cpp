#include "Main/View/MainAssetsManager.h"

namespace Tavorin::Tessaro::Main::View {

std::string MainAssetsManager::GetSprite(Group group, const std::string& spriteName) {
    return GetSprite(Shared::Model::EnumUtil::Name(group) + "/" + spriteName);
}

}  // namespace Tavorin::Tessaro::Main::View
