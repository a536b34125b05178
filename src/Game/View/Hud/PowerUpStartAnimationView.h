#pragma once
// The part of the power-up start animation that shows the picture of the power-up being
// started. Its clip's end event reports through AnimationFinished; the animations view also
// calls it whenever it hides the animation, so the start routine waiting on it always goes on.
#include <array>
#include <map>
#include <string>

#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class PowerUpStartAnimationView final : public Shared::View::BaseView {
public:
    static constexpr std::array<const char*, 4> POWER_UP_CHILDREN_NAMES = {"Highlight", "MagicOrbs", "Moves", "Time"};
    static constexpr const char* CONTAINER_CHILD = "PowerUpContainer";
    static constexpr const char* CHILD_PREFIX = "PowerUp";
    // What a power-up's start sends onto the board, below its child: the moves' ICON and the
    // time's ICON 1 to 3 (the orbs' are named by PlayMagicOrbsPowerUpView).
    struct Parts {
        static constexpr const char* ICON = "Icon";
    };

    // Shows only the child of that power-up and returns it (the animation now runs); for a
    // name of none, hides them all and returns null.
    Engine::GameObject* ActivatePowerUp(const std::string& name);
    void AnimationFinished() { animationRunning_ = false; }
    bool animationRunning() const { return animationRunning_; }

protected:
    void Awake() override;

private:
    std::map<std::string, Engine::Ref<Engine::GameObject>> powerUpsChildrenByName_;
    bool animationRunning_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
