#pragma once
// The power-up picked for the next level start, if any. It lives in memory only: the level
// screen uses and clears it when the level starts; map and popup flows clear or check it.
#include "Shared/Model/SingletonBase.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {

class PowerUp;

class PowerUpSelector final : public SingletonBase<PowerUpSelector> {
public:
    PowerUp* currentPowerUp() const { return currentPowerUp_; }

    // A toggle: picking the one already picked, none, or a power-up the player has none of
    // clears the pick; any other becomes the pick.
    void Select(PowerUp* powerUp);
    // Clears a pick the player no longer owns or that is not available for the level on offer.
    void Check();

private:
    friend class SingletonBase<PowerUpSelector>;
    PowerUpSelector() = default;

    PowerUp* currentPowerUp_ = nullptr;
};

}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
