#pragma once
// The competition's ranking below the popup manager: a tall sheet with the time left (or
// "Competition over"), the scrolled list of the group's members and its two row templates, the
// offline notice, and the info and photo buttons.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class HighscorePopupBuilder {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
