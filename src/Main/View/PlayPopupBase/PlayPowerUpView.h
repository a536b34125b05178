#pragma once
// One button of the level-start popup's power-up strip, on an object named after its
// power-up type ("Time"). Each frame it shows one of three states: locked (no power-up, or
// not available for this level), selected, or inactive with the amount or an add sign. A
// press selects, shows why it is locked, or opens the buy popup; a purchase from there plays
// the two select animations and selects the power-up. Subclasses play the power-up's start
// on the board once the level has begun.
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}
namespace Tavorin::Tessaro::Game::View {
class LevelView;
}
namespace Tavorin::Tessaro::Shared::View::UI {
class ButtonSound;
}

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayPowerUpView : public Shared::View::BaseView {
public:
    using PowerUp = Shared::Model::PowerUps::PowerUp;
    using Level = Game::Model::Levels::Level;
    // POWER_UP is the button, with ACTIVE, INACTIVE (VALUE with its label VALUE, ADD with the
    // FREE_BADGE) and LOCKED below it. A slot may also carry a picture of its own type,
    // POWER_UP followed by the slot's name, with ACTIVE and LOCKED.
    struct Parts {
        static constexpr const char* POWER_UP = "PowerUp";
        static constexpr const char* PICTURE = "Picture";
        static constexpr const char* ACTIVE = "Active";
        static constexpr const char* INACTIVE = "Inactive";
        static constexpr const char* LOCKED = "Locked";
        static constexpr const char* VALUE = "Value";
        static constexpr const char* ADD = "Add";
        static constexpr const char* FREE_BADGE = "FreeBadge";
    };

    static constexpr const char* SELECT_INACTIVE_STATE = "PowerUpChooseSelectInactive";
    static constexpr const char* SELECT_ACTIVE_STATE = "PowerUpChooseSelectActive";
    static constexpr const char* END_STATE = "End";
    // The start animation runs 5 s; a start waits at most this long for it.
    static constexpr float START_ANIMATION_SECONDS = 5;
    static constexpr float START_ANIMATION_WAIT_SECONDS = START_ANIMATION_SECONDS + 1;
    // A select animation is waited for at most its clip's length and this much more.
    static constexpr float SELECT_ANIMATION_SLACK_SECONDS = 1;

    enum class State { Locked, Selected, Inactive };

    PowerUp* powerUp() const { return powerUp_; }
    Engine::Button* powerUpButton() const { return powerUpButton_.Get(); }
    int powerUpAmount() const { return powerUpAmount_; }
    State state() const;

    // Shown exactly when its power-up allows the level's mode; available when shown and not locked.
    void SetActiveForLevel(const Level& level, bool locked);
    void ButtonPressed();
    void OnPowerUpChanged(PowerUp& powerUp);
    void UpdateValue();
    Engine::Routine AnimateSelectAfterPurchaseCo();
    // The base only logs; a subclass adds its start on the board.
    virtual Engine::Routine AnimateOnLevelStartCo();

protected:
    void Awake() override;
    virtual void InitializePowerUp();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The start every board power-up shares: input blocked, the start animation shown with
    // this power-up's child, a bounded wait for it, the power-up's own step, the animation
    // hidden and input free again, whatever happens on the way. Without the animation or its
    // child the effect goes through the level at once.
    Engine::Routine PlayStartOnBoardCo();
    // Before the wait: take what the step needs from the animation's child.
    virtual void PrepareStep(Engine::GameObject& child);
    // The power-up's own step on the board.
    virtual Engine::Routine StepCo(Game::View::LevelView& levelView, Engine::GameObject& child);
    // The effect without its animation.
    virtual void ApplyThroughLevel(Game::View::LevelView& levelView);
    // How long the animation stays after input is free again.
    virtual float holdAnimationSeconds() const { return 0; }

    void SetPowerUp(PowerUp* powerUp) { powerUp_ = powerUp; }
    std::string powerUpName() const;

private:
    void ApplyState();
    Engine::Routine PlaySelectAnimationCo(const char* state);

    PowerUp* powerUp_ = nullptr;
    int powerUpAmount_ = 0;
    Engine::Ref<Engine::GameObject> powerUpChild_;
    Engine::Ref<Engine::Button> powerUpButton_;
    Engine::Ref<Shared::View::UI::ButtonSound> buttonSound_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::GameObject> active_;
    Engine::Ref<Engine::GameObject> inactive_;
    Engine::Ref<Engine::GameObject> value_;
    Engine::Ref<Engine::TextLabel> valueText_;
    Engine::Ref<Engine::GameObject> add_;
    Engine::Ref<Engine::GameObject> freeBadge_;
    Engine::Ref<Engine::GameObject> locked_;
    Engine::Ref<Engine::GameObject> typeChild_;
    Engine::Ref<Engine::GameObject> typeActive_;
    Engine::Ref<Engine::GameObject> typeLocked_;
    Engine::Subscription click_;
    Engine::Subscription changed_;
    bool selectAnimationRunning_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
