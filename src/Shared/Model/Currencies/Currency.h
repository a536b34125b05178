#pragma once
// Money the player owns and spends: coins, diamonds, energy and level-event energy. One
// instance of each currency class lives for the process, handed out by the registry below.
// Amounts saturate: a value never drops below 0 and never passes its cap or the int range.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "Engine/Core/Event.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

class CoinsCurrency;
class DiamondsCurrency;
class EnergyCurrency;
class LevelEventEnergyCurrency;

class Currency : public ModelBase {
public:
    // Why an amount was spent; the names go to the trackers.
    enum class PayReason {
        EnergyOnFirstMove,
        UpgradeBooster,
        BuyMissingCurrency,
        OutOfMoves,
        ShopCurrencyPurchase,
        SkipChestTimer,
        PurchaseChest,
        BoosterOfTheDay,
        InfiniteEnergy,
        IncreaseEnergy,
        RefillEnergy,
        NoMoreSolvableTiles,
        InGameJokerRocket,
        PowerUpHammer,
        PowerUpHighlight,
        PowerUpJoker,
        PowerUpMagicOrbs,
        PowerUpMoves,
        PowerUpTime,
        WheelOfFortune,
        TimeOver,
        OutOfFreeTiles,
        PiggyBank,
        RefillLevelEventEnergy,
        NoAds,
    };

    // Why an amount was given.
    enum class IncreaseReason {
        Sync,
        PurchasedWithDiamonds,
        Shop,
        VideoAd,
        SocialRequest,
        Treasure,
        Tutorial,
        EndReward,
        Refund,
        Won,
    };

    static constexpr std::string_view VALUE_PREF = "Value";
    static constexpr std::string_view INITIAL_VALUE_GIVEN_PREF = "InitialValueGiven";
    static constexpr int NO_MAX_VALUE = -1;

    const std::string& name() const { return name_; }
    virtual int value() const { return value_; }
    // Clamped to 0 and to the cap; a change saves the record and raises OnChanged.
    virtual void SetValue(int newValue);
    int maxValue() const { return maxValue_; }
    bool hasMaxValue() const { return maxValue_ != NO_MAX_VALUE; }
    float diamondsExchangeRate() const { return diamondsExchangeRate_; }
    bool initialValueGiven() const { return initialValueGiven_; }

    virtual int initialValue() const { return 0; }
    virtual std::string friendlyName() const;

    // False, with nothing changed or tracked, when the amount is not owned.
    // Throws std::invalid_argument("amount must be positive: <amount>") for amount <= 0.
    virtual bool Pay(int amount, PayReason payReason);
    virtual void TrackPay(int amount, PayReason payReason);
    // Always true; a cap clips the result silently, the full amount is tracked.
    virtual bool Increase(int amount, IncreaseReason increaseReason);
    virtual void TrackIncrease(int amount, IncreaseReason increaseReason);

    // The diamonds that `amount` of this currency costs, rounded up.
    int GetDiamondsValue(int amount) const;
    // Takes the starter gift away once (after progress came from the cloud).
    void TakeInitialValue();
    // Makes the starter gift part of the progress for good, so no later take removes it: an
    // account that was new to the cloud started from it.
    void KeepInitialValue();

    Engine::Event<Currency&>& OnChanged() { return onChanged_; }

    void Save() override;
    void Load() override;

    // Registry: the one instance of each currency class, created and loaded on first request.
    template <typename T>
    static T& FindOrInitialize() {
        return static_cast<T&>(FindOrInitializeByType(std::type_index(typeid(T))));
    }
    // Throws std::invalid_argument for a type that is no currency.
    static Currency& FindOrInitializeByType(std::type_index type);
    // "CoinsCurrency", "DiamondsCurrency", "EnergyCurrency" or "LevelEventEnergyCurrency";
    // throws std::invalid_argument for any other name.
    static Currency& FindOrInitializeByTypeName(std::string_view typeName);

    static CoinsCurrency& coins();
    static DiamondsCurrency& diamonds();
    static EnergyCurrency& energy();
    static LevelEventEnergyCurrency& levelEventEnergy();

protected:
    Currency(std::string name, int maxValue, float diamondsExchangeRate);

    std::string GetStorageName() const override { return "Currency"; }
    // The cap can be raised by the energy shop items.
    void SetMaxValue(int maxValue) { maxValue_ = maxValue; }
    // The value kept within [0, cap], or the int range when there is no cap.
    int ClampToRange(long long amount) const;

private:
    std::string name_;
    int value_ = 0;
    int maxValue_;
    float diamondsExchangeRate_;
    bool initialValueGiven_ = true;
    Engine::Event<Currency&> onChanged_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies

namespace Tavorin::Tessaro::Shared::Model {

template <>
struct EnumNames<Currencies::Currency::PayReason> {
    static constexpr std::array<std::string_view, 25> names = {
        "EnergyOnFirstMove",  "UpgradeBooster",   "BuyMissingCurrency", "OutOfMoves",
        "ShopCurrencyPurchase", "SkipChestTimer", "PurchaseChest",      "BoosterOfTheDay",
        "InfiniteEnergy",     "IncreaseEnergy",   "RefillEnergy",       "NoMoreSolvableTiles",
        "InGameJokerRocket",  "PowerUpHammer",    "PowerUpHighlight",   "PowerUpJoker",
        "PowerUpMagicOrbs",   "PowerUpMoves",     "PowerUpTime",        "WheelOfFortune",
        "TimeOver",           "OutOfFreeTiles",   "PiggyBank",          "RefillLevelEventEnergy",
        "NoAds",
    };
};

template <>
struct EnumNames<Currencies::Currency::IncreaseReason> {
    static constexpr std::array<std::string_view, 10> names = {
        "Sync", "PurchasedWithDiamonds", "Shop", "VideoAd", "SocialRequest",
        "Treasure", "Tutorial", "EndReward", "Refund", "Won",
    };
};

}  // namespace Tavorin::Tessaro::Shared::Model
