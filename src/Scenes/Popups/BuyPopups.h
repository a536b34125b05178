#pragma once
// The popups that sell what the player lacks at the moment it is lacking, on the price-offer
// layout below the popup manager.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class BuyPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
