#pragma once
// The store-sale popups below the popup manager: the two limited offers with their countdown
// and the piggy bank, loaded or full.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class OfferPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
