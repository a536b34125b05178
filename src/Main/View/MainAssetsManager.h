#pragma once
// The templates of the main scene, in groups: animated characters, avatars, icons and tile sets.
#include <array>
#include <string>
#include <string_view>

#include "Shared/Model/EnumUtil.h"
#include "Shared/View/AssetsManagerBase.h"

namespace Tavorin::Tessaro::Game::View::Hud {
class CharacterView;
}

namespace Tavorin::Tessaro::Main::View {

class MainAssetsManager final : public ::Tavorin::Tessaro::Shared::View::AssetsManagerBase<MainAssetsManager> {
public:
    enum class Group { AnimatedCharacters = 0, Avatars = 1, Icons = 2, Tiles = 3 };

    // The sprite of the template "<group>/<spriteName>", or empty when there is none.
    std::string GetSprite(Group group, const std::string& spriteName);
    using AssetsManagerBase::GetSprite;

    // The template of a booster's animated character: "AnimatedCharacters/<booster>Character".
    static std::string CharacterPath(const std::string& boosterName);
    // Clones the booster's character under `parent` and returns its view; null, with a
    // warning, when the template is missing.
    Game::View::Hud::CharacterView* InstantiateCharacter(const std::string& boosterName, Engine::GameObject* parent);
};

}  // namespace Tavorin::Tessaro::Main::View

namespace Tavorin::Tessaro::Shared::Model {
template <>
struct EnumNames<Main::View::MainAssetsManager::Group> {
    static constexpr std::array<std::string_view, 4> names = {"AnimatedCharacters", "Avatars", "Icons", "Tiles"};
};
}  // namespace Tavorin::Tessaro::Shared::Model
