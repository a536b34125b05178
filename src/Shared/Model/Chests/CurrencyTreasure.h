/*
 * Pairs a currency with the amount a chest adds to it, leaving the crediting itself to
 * CollectOnce.
 */
#pragma once
// Coins or diamonds from a chest.
#include "Shared/Model/Chests/Treasure.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {
class Currency;
}

namespace Tavorin::Tessaro::Shared::Model::Chests {

class CurrencyTreasure final : public Treasure {
public:
    CurrencyTreasure(Currencies::Currency& currency, int valueIncrease)
        : currency_(currency), valueIncrease_(valueIncrease) {}

    Currencies::Currency& currency() const { return currency_; }
    int valueIncrease() const { return valueIncrease_; }

protected:
    void CollectOnce() override;

private:
    // Held by reference and not owned, so the currency object must outlive the treasure.
    Currencies::Currency& currency_;
    int valueIncrease_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
