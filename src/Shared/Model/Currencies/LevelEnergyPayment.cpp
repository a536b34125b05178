/*
 * Carries the energy payment of one level through its course: a factory fixes the currency and the
 * cost, the first move turns the cost into a paid amount, and a win returns that amount.
 */
#include "Shared/Model/Currencies/LevelEnergyPayment.h"

#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

LevelEnergyPayment LevelEnergyPayment::ForMapLevel(int levelNumber) {
    auto& energy = Currency::energy();
    return LevelEnergyPayment(energy, energy.GetCostForPlayingLevel(levelNumber, false));
}

LevelEnergyPayment LevelEnergyPayment::ForLevelEventLevel() {
    return LevelEnergyPayment(Currency::levelEventEnergy(), 1);
}

void LevelEnergyPayment::PayOnFirstMove() {
    if (firstMovePaid_) return;
    // Set before the outcome is known, so a payment that fails is not tried again on later moves.
    firstMovePaid_ = true;
    if (cost_ <= 0) return;
    if (currency_->Pay(cost_, Currency::PayReason::EnergyOnFirstMove)) {
        paid_ = cost_;
    } else {
        Log("LevelEnergyPayment")
            .Error("Not enough energy! " + currency_->name() + " " + std::to_string(currency_->value()) +
                   " does not cover " + std::to_string(cost_) + "; the level goes on unpaid");
    }
}

void LevelEnergyPayment::GiveBackOnWin() {
    if (givenBack_) return;
    givenBack_ = true;
    // The paid amount is still 0 after a free start or a failed payment, so such a win returns
    // nothing.
    if (paid_ > 0) currency_->Increase(paid_, Currency::IncreaseReason::Won);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
