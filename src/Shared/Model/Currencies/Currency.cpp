/*
 * Keeps each currency's balance within its limits, stores it and tells listeners about changes.
 * Pay and Increase check the amount, pass the new balance through SetValue, which saves before it
 * notifies, and then call the tracking hooks that a currency may override. The lookups at the end
 * go through one table and one shared cache, so finding a currency by type or by name leads to the
 * same record. A separate flag remembers whether the balance still counts as including the
 * starting amount.
 */
#include "Shared/Model/Currencies/Currency.h"

#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/EnergyCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {
namespace {

const Log& log() { return Log::Of<Currency>(); }

// A negative amount would otherwise turn a payment into a gain, and the other way round.
void RequirePositive(int amount) {
    if (amount <= 0) throw std::invalid_argument("amount must be positive: " + std::to_string(amount));
}

struct CurrencyType {
    std::string_view typeName;
    std::type_index type;
    std::function<std::unique_ptr<Currency>()> make;
};

// A currency missing from this table cannot be found by either lookup, which then throws.
const std::array<CurrencyType, 4>& currencyTypes() {
    static const std::array<CurrencyType, 4> types = {{
        {"CoinsCurrency", typeid(CoinsCurrency), [] { return std::make_unique<CoinsCurrency>(); }},
        {"DiamondsCurrency", typeid(DiamondsCurrency), [] { return std::make_unique<DiamondsCurrency>(); }},
        {"EnergyCurrency", typeid(EnergyCurrency), [] { return std::make_unique<EnergyCurrency>(); }},
        {"LevelEventEnergyCurrency", typeid(LevelEventEnergyCurrency),
         [] { return std::make_unique<LevelEventEnergyCurrency>(); }},
    }};
    return types;
}

Currency& FindOrInitialize(const CurrencyType& currencyType) {
    // The cache is keyed by type and shared by all lookups; make runs only for a type it does not
    // hold yet.
    static RecordCache<Currency, std::type_index> currencies;
    return currencies.FindOrInitialize(currencyType.type, [&](const std::type_index&) { return currencyType.make(); });
}

}  // namespace

// The base class is initialised before the members, so it receives the name before name_ moves it
// away.
Currency::Currency(std::string name, int maxValue, float diamondsExchangeRate)
    : ModelBase(name), name_(std::move(name)), maxValue_(maxValue), diamondsExchangeRate_(diamondsExchangeRate) {}

// Takes a long long so that a sum beyond the int range can be cut to the limit instead of
// overflowing. Without a maximum, the limit is INT_MAX.
int Currency::ClampToRange(long long amount) const {
    const long long upper = hasMaxValue() ? maxValue_ : INT_MAX;
    if (amount > upper) return static_cast<int>(upper);
    if (amount < 0) return 0;
    return static_cast<int>(amount);
}

void Currency::SetValue(int newValue) {
    if (newValue < 0) log().Warning(name_ + " cannot go below 0 (asked for " + std::to_string(newValue) + ")");
    const int clamped = ClampToRange(newValue);
    // An unchanged balance is neither saved nor announced, for example when adding to a currency
    // already at its maximum.
    if (clamped == value_) return;
    value_ = clamped;
    Save();
    onChanged_.Invoke(*this);
}

std::string Currency::friendlyName() const { return Localizations::L10n::GetString(name_); }

bool Currency::Pay(int amount, PayReason payReason) {
    RequirePositive(amount);
    // A payment that is not covered changes nothing and is not tracked; paying the exact balance
    // is allowed and leaves 0.
    if (value() < amount) return false;
    SetValue(value() - amount);
    TrackPay(amount, payReason);
    return true;
}

void Currency::TrackPay(int, PayReason) {}

bool Currency::Increase(int amount, IncreaseReason increaseReason) {
    RequirePositive(amount);
    SetValue(ClampToRange(static_cast<long long>(value()) + amount));
    // The requested amount is tracked, even when the cap let less through: 999,990 coins plus 50
    // end at 1,000,000 and are tracked as 50.
    TrackIncrease(amount, increaseReason);
    return true;
}

void Currency::TrackIncrease(int, IncreaseReason) {}

int Currency::GetDiamondsValue(int amount) const {
    return static_cast<int>(std::ceil(static_cast<float>(amount) / diamondsExchangeRate_));
}

// Takes the starting amount out of the balance, once. With a start of 50, a balance of 80 becomes
// 30, and one of 20 becomes 0.
void Currency::TakeInitialValue() {
    if (!initialValueGiven_) return;
    initialValueGiven_ = false;
    const int initial = initialValue();
    const int remaining = value() > initial ? value() - initial : 0;
    // A changed amount saves through SetValue; otherwise save for the flag alone.
    if (remaining == value()) {
        Save();
    } else {
        SetValue(remaining);
    }
}

// Leaves the balance as it is but clears the flag, so a later TakeInitialValue takes nothing.
void Currency::KeepInitialValue() {
    if (!initialValueGiven_) return;
    initialValueGiven_ = false;
    Save();
}

void Currency::Save() {
    SetPrefInt(VALUE_PREF, value_);
    SetPrefBool(INITIAL_VALUE_GIVEN_PREF, initialValueGiven_);
    ModelBase::Save();
}

void Currency::Load() {
    // Without a stored value the currency begins with its starting amount, and the flag below then
    // defaults to true to match.
    const int stored = GetPrefInt(VALUE_PREF, initialValue());
    // Sets the field directly, so loading neither saves nor calls listeners; code that reloads a
    // currency must announce the change itself.
    value_ = ClampToRange(stored);
    if (value_ != stored) {
        log().Error("stored " + GetPrefKey(VALUE_PREF) + " " + std::to_string(stored) +
                    " is out of range; using " + std::to_string(value_));
    }
    initialValueGiven_ = GetPrefBool(INITIAL_VALUE_GIVEN_PREF, true);
}

Currency& Currency::FindOrInitializeByType(std::type_index type) {
    for (const auto& currencyType : currencyTypes())
        if (currencyType.type == type) return Currencies::FindOrInitialize(currencyType);
    throw std::invalid_argument(std::string("Not a currency type: ") + type.name());
}

Currency& Currency::FindOrInitializeByTypeName(std::string_view typeName) {
    for (const auto& currencyType : currencyTypes())
        if (currencyType.typeName == typeName) return Currencies::FindOrInitialize(currencyType);
    throw std::invalid_argument("Not a currency type: Tavorin.Tessaro.Shared.Model.Currencies." +
                                std::string(typeName));
}

CoinsCurrency& Currency::coins() { return FindOrInitialize<CoinsCurrency>(); }
DiamondsCurrency& Currency::diamonds() { return FindOrInitialize<DiamondsCurrency>(); }
EnergyCurrency& Currency::energy() { return FindOrInitialize<EnergyCurrency>(); }
LevelEventEnergyCurrency& Currency::levelEventEnergy() { return FindOrInitialize<LevelEventEnergyCurrency>(); }

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
