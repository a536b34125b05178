#pragma once
// The level event's popups below the popup manager: its introduction, the start of one of its
// levels, the out-of-balloons and balloon popups, the ends of the event, and the end of the
// competition, which shares their look.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class LevelEventPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
