#pragma once
// The pause popup of a running level: the level on the ribbon and its name, Continue, Give up,
// the give-up warning and the level kind's character.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class PausePopupBuilder {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
