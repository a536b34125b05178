#pragma once
// A box beside a level button: locked until its level is unlocked, idling now and then, and
// telling on a tap at which level it opens. When its level is unlocked on screen the map's
// unlock sequence plays its opening and opens its popup. A cage with a booster character
// (BoosterBoxView) or a gift with a power-up (PowerUpBoxView).
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Map::View {

class LevelButtonView;

class BoxView : public Shared::View::BaseView {
public:
    // The box as it stands before and after it opens.
    struct Parts {
        static constexpr const char* LOCKED = "Locked";
        static constexpr const char* OPEN = "Open";
    };
    static constexpr float MAX_IDLE_DELAY_SECONDS = 4;
    static constexpr const char* DEFAULT_STATE = "Default";
    static constexpr const char* END_STATE = "End";

    // The level button object this box belongs to; set in the scene.
    Engine::Ref<Engine::GameObject> levelButtonGameObject;

    LevelButtonView* levelButtonView() const;
    Engine::GameObject* lockedChild() const { return lockedChild_.Get(); }
    Engine::GameObject* openChild() const { return openChild_.Get(); }
    // The wait before this box's idle animation: between 0 and MAX_IDLE_DELAY_SECONDS, the same
    // for a box on every run and device, and never drawn from the deal's shared generator.
    float idleDelaySeconds() const;

    virtual void ShowLockedState(bool locked);
    virtual Engine::Routine PlayIdleAnimationCo() = 0;
    virtual Engine::Routine PlayUnlockAnimationCo() = 0;
    // Opens the box's unlock popup; false when it cannot open (its popup is not registered).
    virtual bool OpenPopup() = 0;
    void ButtonPressed();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Engine::Routine IdleCo();

    Engine::Ref<LevelButtonView> levelButtonView_;
    Engine::Ref<Engine::GameObject> lockedChild_;
    Engine::Ref<Engine::GameObject> openChild_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Map::View
