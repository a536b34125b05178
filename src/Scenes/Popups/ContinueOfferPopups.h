#pragma once
// The popups that interrupt a level: the four continue offers on the price-offer layout, each
// with a picture of its reason, its price and the give-up warning, and the pause popup with
// the level, Continue, Give up, the warning and the level kind's character.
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
