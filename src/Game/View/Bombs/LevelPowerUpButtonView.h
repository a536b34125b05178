#pragma once
// A power-up button of the bottom panel ("HammerPowerUpButton", "JokerPowerUpButton"): shows
// how many the player owns, or a "+" that offers to buy one, and starts that power-up's bomb.
// It does nothing while input is blocked, a bomb is in process or the level is not running,
// so it can never ask for a second bomb.
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/View/BaseView.h"

namespace Engine {
class Button;
class TextLabel;
}  // namespace Engine

namespace Tavorin::Tessaro::Game::View::Bombs {

class LevelPowerUpButtonView final : public Shared::View::BaseView {
public:
    static constexpr const char* NAME_SUFFIX = "PowerUpButton";
    // The BUTTON holds the COUNTER_HOLDER with the COUNTER, and the ADD_HOLDER shown at none.
    struct Parts {
        static constexpr const char* BUTTON = "Button";
        static constexpr const char* COUNTER_HOLDER = "CounterHolder";
        static constexpr const char* COUNTER = "Counter";
        static constexpr const char* ADD_HOLDER = "AddHolder";
    };

    Shared::Model::PowerUps::PowerUp* powerUp() const { return powerUp_; }
    void UpdateValue();
    void ButtonPressed();
    void SpawnBomb();
    // Whether a press would act now.
    static bool CanStartBomb();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine BuyPowerUpPopupClosedCo();

    Shared::Model::PowerUps::PowerUp* powerUp_ = nullptr;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> counterHolderChild_;
    Engine::Ref<Engine::TextLabel> counterHolderCounterText_;
    Engine::Ref<Engine::GameObject> addHolderChild_;
    Engine::Subscription changed_;
    Engine::Subscription clicked_;
};

}  // namespace Tavorin::Tessaro::Game::View::Bombs
