#include "Shared/Model/Currencies/EnergyCurrency.h"

#include <algorithm>

#include "Engine/Services/Services.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {
namespace {
using std::chrono::milliseconds;
using std::chrono::seconds;

// Far above what can be bought; a larger stored raise is damage, not a purchase.
constexpr int MAX_STORED_MAX_VALUE_INCREASE = 1'000'000;

Engine::DateTime now() { return Engine::Services::Clock().UtcNow(); }

// Rounded to the nearest second.
long long RoundedSeconds(milliseconds ms) { return (ms.count() + (ms.count() >= 0 ? 500 : -500)) / 1000; }
}  // namespace

EnergyCurrency::EnergyCurrency() : Currency("Energy", DEFAULT_MAX_VALUE, 3.0f) {
    // Every change of the value re-runs the recharge step, so spending from a full store
    // starts the clock and reaching the maximum stops it.
    rechargeOnChange_ = OnChanged().Subscribe([this](Currency&) { PeriodicUpdate(); });
}

void EnergyCurrency::AddInfiniteEnergy(std::chrono::minutes duration) {
    const auto start = std::max(now(), infiniteEnergyUntil_);
    infiniteEnergyUntil_ = start + duration;
    FillUp();
    Save();
}

void EnergyCurrency::IncreaseMaxValue(int amount) {
    SetMaxValue(maxValue() + amount);
    maxValueIncrease_ += amount;
}

bool EnergyCurrency::hasInfiniteEnergy() const {
    return infiniteEnergyUntil_ != NO_INFINITE_ENERGY_UNTIL && now() <= infiniteEnergyUntil_;
}

int EnergyCurrency::secondsUntilFullEnergy() const {
    if (value() >= maxValue() || hasInfiniteEnergy()) return 0;
    return energyInterval() * (maxValue() - value());
}

int EnergyCurrency::secondsUntilNextEnergy() const {
    if (!rechargeRunning()) return -1;
    return static_cast<int>(std::max(0LL, RoundedSeconds(nextEnergyAt_ - now())));
}

int EnergyCurrency::GetTimeUntilValueReached(int targetValue) const {
    if (value() >= targetValue) return 0;
    // Without a running clock the next unit is a whole interval away.
    const int untilNext = rechargeRunning() ? secondsUntilNextEnergy() : energyInterval();
    return untilNext + energyInterval() * (targetValue - value() - 1);
}

int EnergyCurrency::GetCostForPlayingLevel(int, bool ignoreInfiniteEnergy) const {
    return hasInfiniteEnergy() && !ignoreInfiniteEnergy ? 0 : 1;
}

bool EnergyCurrency::HasEnoughForPlayingLevel(int levelNumber) const {
    return value() >= GetCostForPlayingLevel(levelNumber, false);
}

void EnergyCurrency::PeriodicUpdate() {
    long long units = value();
    if (!rechargeRunning()) {
        if (units < maxValue()) {
            nextEnergyAt_ = now() + seconds(energyInterval());
            Save();
        }
    } else {
        const milliseconds overdue = now() - nextEnergyAt_;
        if (overdue.count() >= 0) {
            const milliseconds interval = seconds(energyInterval());
            const long long due = overdue / interval + 1;
            units += due;
            nextEnergyAt_ += interval * due;
            Save();
        }
    }
    if (units > maxValue()) units = maxValue();
    if (units == maxValue() && rechargeRunning()) {
        nextEnergyAt_ = NO_NEXT_ENERGY_AT;
        Save();
    }
    SetValue(static_cast<int>(units));
}

void EnergyCurrency::Save() {
    SetPrefDateTime(NEXT_ENERGY_AT_PREF, nextEnergyAt_);
    SetPrefDateTime(INFINITE_ENERGY_UNTIL_PREF, infiniteEnergyUntil_);
    SetPrefInt(MAX_VALUE_INCREASE_PREF, maxValueIncrease_);
    Currency::Save();
}

void EnergyCurrency::Load() {
    // The raised maximum first, so the stored value is clamped to the cap that was paid for.
    maxValueIncrease_ = GetPrefInt(MAX_VALUE_INCREASE_PREF, 0);
    if (maxValueIncrease_ < 0 || maxValueIncrease_ > MAX_STORED_MAX_VALUE_INCREASE) {
        Log("EnergyCurrency").Error("stored " + GetPrefKey(MAX_VALUE_INCREASE_PREF) + " " +
                                    std::to_string(maxValueIncrease_) + " is out of range; using 0");
        maxValueIncrease_ = 0;
    }
    SetMaxValue(DEFAULT_MAX_VALUE + maxValueIncrease_);
    Currency::Load();
    nextEnergyAt_ = GetPrefDateTime(NEXT_ENERGY_AT_PREF, NO_NEXT_ENERGY_AT);
    infiniteEnergyUntil_ = GetPrefDateTime(INFINITE_ENERGY_UNTIL_PREF, NO_INFINITE_ENERGY_UNTIL);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
