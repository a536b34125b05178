#pragma once
// The popups that offer to carry on a level that has run out: the four continue offers on the
// price-offer layout, each with a picture of its reason, its price and the give-up warning
// (which the pause popup shows too).
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Vector.h"

namespace Tavorin::Tessaro::Scenes {

class ContinueOfferPopups {
public:
    static void Build(Engine::GameObject& popupManager);
    // The warning block: one child per reason below "GiveUpInfoContent/Holder", hidden.
    static Engine::GameObject& AddGiveUpInfo(Engine::GameObject& parent, Engine::Vector2 position);
};

}  // namespace Tavorin::Tessaro::Scenes
