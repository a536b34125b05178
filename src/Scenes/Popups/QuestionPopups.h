#pragma once
// The popups that ask the player once and keep the answer: the privacy-policy consent and the
// rating request with its three pages.
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Scenes {

class QuestionPopups {
public:
    static void Build(Engine::GameObject& popupManager);
};

}  // namespace Tavorin::Tessaro::Scenes
