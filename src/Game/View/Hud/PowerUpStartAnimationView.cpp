/*
 * Switches between the pictures of the power-up start animation and keeps a flag for whether it is
 * running. Awake maps each name to its child, ActivatePowerUp raises the flag, and
 * AnimationFinished lowers it.
 */
#include "Game/View/Hud/PowerUpStartAnimationView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/View/Hud/HudChildren.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Hud {

void PowerUpStartAnimationView::Awake() {
    Engine::GameObject& container = RequiredChild(*this, CONTAINER_CHILD);
    for (const char* name : POWER_UP_CHILDREN_NAMES)
        if (Engine::GameObject* child =
                ::Tavorin::Tessaro::Shared::View::RequirePart(*this, container, std::string(CHILD_PREFIX) + name))
            powerUpsChildrenByName_[name] = child;
    // The clip's last frame calls this by name.
    RegisterMethod("AnimationFinished", [this] { AnimationFinished(); });
}

Engine::GameObject* PowerUpStartAnimationView::ActivatePowerUp(const std::string& name) {
    Engine::GameObject* match = nullptr;
    for (const auto& [childName, handle] : powerUpsChildrenByName_) {
        Engine::GameObject* child = handle.Get();
        if (!child) continue;
        const bool shown = childName == name;
        child->SetActive(shown);
        if (shown) match = child;
    }
    // An unknown name does not raise the flag, so nobody waits for a clip that shows no picture.
    if (match) animationRunning_ = true;
    return match;
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
