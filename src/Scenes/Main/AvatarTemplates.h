#pragma once
// The avatar templates of the main assets' group "Avatars", named by their ids: "1" the
// player's social picture in its ring, "4" to "10" the drawn animal faces. Each fills the
// avatar view it is copied under.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class AvatarTemplates {
public:
    static void Add(Engine::GameObject& avatarsGroup);
};

}  // namespace Tavorin::Tessaro::Scenes
