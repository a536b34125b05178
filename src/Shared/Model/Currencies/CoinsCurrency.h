#pragma once
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

// Coins: capped at a million, 100 to the diamond, 50 to start with.
class CoinsCurrency final : public Currency {
public:
    static constexpr int MAX_VALUE = 1000000;
    CoinsCurrency() : Currency("Coins", MAX_VALUE, 100.0f) {}

    int initialValue() const override { return 50; }
    void TrackPay(int amount, PayReason payReason) override;
    void TrackIncrease(int amount, IncreaseReason increaseReason) override;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
