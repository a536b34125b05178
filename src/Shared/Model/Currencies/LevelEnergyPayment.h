#pragma once
// The energy a level costs, fixed when the level starts, paid on its first move and given back
// on a win. Fixing the cost at the start means infinite energy that runs out during the level
// changes nothing: the level was started free, so it stays free and a win gives nothing back.
#include "Shared/Model/Currencies/Currency.h"

namespace Tavorin::Tessaro::Shared::Model::Currencies {

class LevelEnergyPayment {
public:
    // A map level: the energy cost at this moment (0 while infinite energy runs).
    static LevelEnergyPayment ForMapLevel(int levelNumber);
    // A level-event level: one unit of level-event energy.
    static LevelEnergyPayment ForLevelEventLevel();

    Currency& currency() const { return *currency_; }
    int cost() const { return cost_; }
    int paid() const { return paid_; }
    bool firstMovePaid() const { return firstMovePaid_; }

    // Pays the fixed cost once. Never throws in the middle of a level: should the currency
    // no longer cover the cost, the shortfall is logged and the level goes on unpaid.
    void PayOnFirstMove();
    // Gives back exactly what was paid, once (a cap may clip it).
    void GiveBackOnWin();

private:
    LevelEnergyPayment(Currency& currency, int cost) : currency_(&currency), cost_(cost) {}

    Currency* currency_;
    int cost_;
    int paid_ = 0;
    bool firstMovePaid_ = false;
    bool givenBack_ = false;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Currencies
