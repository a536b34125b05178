#pragma once
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

// Diamonds: no cap, 50 to start with; the unit every other currency is priced in.
class DiamondsCurrency final : public Currency {
public:
    DiamondsCurrency() : Currency("Diamonds", NO_MAX_VALUE, 1.0f) {}

    int initialValue() const override { return 50; }
    void TrackPay(int amount, PayReason payReason) override;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
