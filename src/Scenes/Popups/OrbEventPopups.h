#pragma once
// The competition's popups below the popup manager, on the message layout: its introduction,
// the wait for its results and the notice of a claim that failed.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class OrbEventPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
