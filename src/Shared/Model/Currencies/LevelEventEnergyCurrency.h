#pragma once
// The separate energy of level-event levels: three units that all come back at once six hours
// after the last one was spent, or at once when the event's intro opens or the player pays.
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

class LevelEventEnergyCurrency final : public Currency {
public:
    static constexpr std::string_view RECHARGED_AT_PREF = "rechargedAt";
    static constexpr Engine::DateTime RECHARGED_AT_DEFAULT = Engine::DateTimeMin();
    static constexpr int RECHARGE_INTERVAL_LIVE = 21600;
    static constexpr int RECHARGE_INTERVAL_DEV = 120;
    static constexpr int DEFAULT_MAX_VALUE = 3;

    LevelEventEnergyCurrency() : Currency("LevelEventEnergy", DEFAULT_MAX_VALUE, 1.0f) {}

    int initialValue() const override { return maxValue(); }
    // Spending the last unit sets the refill time.
    void SetValue(int newValue) override;

    Engine::DateTime rechargedAt() const { return rechargedAt_; }
    // Six hours, or two minutes in a debug build.
    int rechargeInterval() const;
    bool HasEnoughForPlayingLevel() const { return value() > 0; }
    // Refills all units once the refill time has passed; nothing accrues unit by unit.
    void PeriodicUpdate();
    void Refill();

    void Save() override;
    void Load() override;

private:
    Engine::DateTime rechargedAt_ = RECHARGED_AT_DEFAULT;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
