#pragma once
// The profile popup (the name's button over the grid of avatars to choose) and the name popup
// (the field, OK and the competition's note).
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class ProfilePopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
