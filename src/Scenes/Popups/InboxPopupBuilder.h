#pragma once
// The inbox popup: the list of friends' gifts with a row template per gift, or the note that
// the inbox is empty.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class InboxPopupBuilder {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
