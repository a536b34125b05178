#pragma once
// The share popup: the ranking's screenshot in a framed window and the share button.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class SharePopupBuilder {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
