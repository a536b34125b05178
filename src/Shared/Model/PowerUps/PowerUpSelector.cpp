/*
 * Keeps one non-owning pointer to a power-up, or null; Select sets or clears it, Check only
 * clears.
 */
#include "Shared/Model/PowerUps/PowerUpSelector.h"

#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {

void PowerUpSelector::Select(PowerUp* powerUp) {
    // The null test stands first because the last one reads through the pointer.
    if (powerUp == nullptr || powerUp == currentPowerUp_ || powerUp->amount() == 0) {
        currentPowerUp_ = nullptr;
    } else {
        currentPowerUp_ = powerUp;
    }
}

void PowerUpSelector::Check() {
    if (currentPowerUp_ != nullptr && (currentPowerUp_->amount() == 0 || !currentPowerUp_->available())) {
        currentPowerUp_ = nullptr;
    }
}

}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
