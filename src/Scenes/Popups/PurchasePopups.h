#pragma once
// The popups that frame a store purchase below the popup manager, on the message layout: the
// loading popup that covers the screen while the store works and the notice of a purchase
// that failed or was cancelled.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class PurchasePopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
