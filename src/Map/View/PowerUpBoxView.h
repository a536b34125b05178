#pragma once
// A gift beside a level that gives a power-up. Its object name is the power-up type's name
// followed by "PowerUp", where "Rocket" stands for the Joker.
#include "Map/View/BoxView.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
class PowerUp;
}

namespace Tavorin::Tessaro::Map::View {

class PowerUpBoxView final : public BoxView {
public:
    static constexpr const char* IDLE_CLIP = "GiftMapIdle";
    static constexpr const char* OPEN_CLIP = "GiftMapOpen";

    Shared::Model::PowerUps::PowerUp* powerUp() const { return powerUp_; }

    Engine::Routine PlayIdleAnimationCo() override;
    Engine::Routine PlayUnlockAnimationCo() override;
    bool OpenPopup() override;

protected:
    void Awake() override;

private:
    Shared::Model::PowerUps::PowerUp* powerUp_ = nullptr;
};

}  // namespace Tavorin::Tessaro::Map::View
