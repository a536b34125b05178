/*
 * Keeps one refill time in step with the level-event energy: spending the last unit sets it, and a
 * due update or a refill clears it and fills the units up. The time is stored beside the value, so
 * the wait goes on after a restart.
 */
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

int LevelEventEnergyCurrency::rechargeInterval() const {
    return Engine::Services::App().IsDebugBuild() ? RECHARGE_INTERVAL_DEV : RECHARGE_INTERVAL_LIVE;
}

void LevelEventEnergyCurrency::SetValue(int newValue) {
    // Setting 0 again while already at 0 does not restart the wait.
    if (newValue <= 0 && value() > 0) {
        rechargedAt_ = Engine::Services::Clock().UtcNow() + std::chrono::seconds(rechargeInterval());
    }
    // Comes after the time is set, because a changed value is saved in here.
    Currency::SetValue(newValue);
}

void LevelEventEnergyCurrency::PeriodicUpdate() {
    if (value() != 0 || rechargedAt_ == RECHARGED_AT_DEFAULT) return;
    if (Engine::Services::Clock().UtcNow() < rechargedAt_) return;
    // Cleared before the fill for the same reason: the save it triggers must store the cleared
    // time.
    rechargedAt_ = RECHARGED_AT_DEFAULT;
    SetValue(maxValue());
}

void LevelEventEnergyCurrency::Refill() {
    rechargedAt_ = RECHARGED_AT_DEFAULT;
    // A changed value saves through SetValue; a full one still stores the cleared time.
    if (value() == maxValue()) {
        Save();
    } else {
        SetValue(maxValue());
    }
}

void LevelEventEnergyCurrency::Save() {
    SetPrefDateTime(RECHARGED_AT_PREF, rechargedAt_);
    Currency::Save();
}

void LevelEventEnergyCurrency::Load() {
    Currency::Load();
    rechargedAt_ = GetPrefDateTime(RECHARGED_AT_PREF, RECHARGED_AT_DEFAULT);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
