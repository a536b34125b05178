#pragma once
// The popups at the end of a level and of a chest: the won and lost popups on the shared
// layouts, the chest popup with its four treasure templates and the gift popup, and the
// animation templates they play ("OpenChestAnimation", "SolveAnimation").
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class LevelEndPopups {
public:
    static constexpr const char* APPEAR_STATE = "Appear";
    static constexpr const char* OPEN_CHEST_STATE = "OpenChest";

    static void Build(Engine::GameObject& popupManager);
    // The effects the chest popup and the booster flight play by name.
    static void RegisterTemplates();
};

}  // namespace Tavorin::Tessaro::Scenes
