#pragma once
// Lives: playing a map level costs one unit. One unit comes back every 30 minutes up to the
// maximum, worked out from stored times whenever the value changes or a counter is shown;
// infinite energy makes playing free for a while.
#include <chrono>

#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

class EnergyCurrency final : public Currency {
public:
    static constexpr std::string_view NEXT_ENERGY_AT_PREF = "NextEnergyAt";
    static constexpr std::string_view INFINITE_ENERGY_UNTIL_PREF = "InfiniteEnergyUntil";
    // Declared and never written: the maximum is the default plus the stored raise.
    static constexpr std::string_view MAX_VALUE_PREF = "MaxValue";
    static constexpr std::string_view MAX_VALUE_INCREASE_PREF = "MaxValueIncrease";
    static constexpr Engine::DateTime NO_NEXT_ENERGY_AT = Engine::DateTimeMin();
    static constexpr Engine::DateTime NO_INFINITE_ENERGY_UNTIL = Engine::DateTimeMin();
    static constexpr int DEFAULT_MAX_VALUE = 5;
    static constexpr int ENERGY_INTERVAL_SECONDS = 1800;

    EnergyCurrency();

    int initialValue() const override { return maxValue(); }

    int energyInterval() const { return ENERGY_INTERVAL_SECONDS; }
    Engine::DateTime nextEnergyAt() const { return nextEnergyAt_; }
    bool rechargeRunning() const { return nextEnergyAt_ != NO_NEXT_ENERGY_AT; }
    Engine::DateTime infiniteEnergyUntil() const { return infiniteEnergyUntil_; }
    void SetInfiniteEnergyUntil(Engine::DateTime until) { infiniteEnergyUntil_ = until; }
    // Infinite energy for `duration` more, counted from its current end while it still runs
    // and from now otherwise; fills the energy up and saves.
    void AddInfiniteEnergy(std::chrono::minutes duration);
    int maxValueIncrease() const { return maxValueIncrease_; }
    // Raises the maximum for good (the capacity shop item); stored by the next Save and
    // applied again on every load, so paid capacity survives a restart.
    void IncreaseMaxValue(int amount);

    bool isFull() const { return value() == maxValue() || hasInfiniteEnergy(); }
    bool hasInfiniteEnergy() const;
    // Whole intervals for the missing units, counted from now.
    int secondsUntilFullEnergy() const;
    // -1 when no recharge runs; else the seconds until the next unit, at least 0.
    int secondsUntilNextEnergy() const;
    int GetTimeUntilValueReached(int targetValue) const;
    // 1 for every level; 0 while infinite energy runs unless told to ignore it.
    int GetCostForPlayingLevel(int levelNumber, bool ignoreInfiniteEnergy) const;
    bool HasEnoughForPlayingLevel(int levelNumber) const;

    void FillUp() { SetValue(maxValue()); }
    // The recharge step: adds the units that fell due and starts or stops the clock.
    void PeriodicUpdate();

    void Save() override;
    void Load() override;

private:
    Engine::DateTime nextEnergyAt_ = NO_NEXT_ENERGY_AT;
    Engine::DateTime infiniteEnergyUntil_ = NO_INFINITE_ENERGY_UNTIL;
    int maxValueIncrease_ = 0;
    Engine::Subscription rechargeOnChange_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
