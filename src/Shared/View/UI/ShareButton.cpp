/*
 * Chooses between two icon children once at start by comparing the platform's name, and throws
 * unless both exist.
 */
#include "Shared/View/UI/ShareButton.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::View::UI {

void ShareButton::Start() {
    Engine::GameObject* android = GetGameObject().FindChild(Parts::ANDROID_ICON);
    Engine::GameObject* ios = GetGameObject().FindChild(Parts::IOS_ICON);
    if (!android || !ios) throw std::logic_error("ShareButton: needs ShareIconAndroid and ShareIconiOS");
    const bool onAndroid = Engine::Services::App().Platform() == ANDROID_PLATFORM;
    android->SetActive(onAndroid);
    // Any name other than ANDROID_PLATFORM lands here, so exactly one icon is switched on.
    ios->SetActive(!onAndroid);
}

}  // namespace Tavorin::Tessaro::Shared::View::UI
